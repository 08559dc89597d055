#include "Registrar.h"

#include "HandleHolder.h"
#include "Win32Error.h"

#include <cwctype>

namespace ComServer {

namespace {

using Replacements = std::vector<std::pair<std::wstring, std::wstring>>;

bool SameText(const std::wstring& a, const wchar_t* b)
{
    return _wcsicmp(a.c_str(), b) == 0;
}

// Reading the script ----------------------------------------------------------------

struct Token {
    std::wstring text;
    bool quoted;
    bool Is(const wchar_t* word) const { return !quoted && SameText(text, word); }
};

// Appends the text of the replacement name ("" stands for "%%").
HRESULT Expand(const Replacements& replacements, const std::wstring& name, std::wstring& text)
{
    if (name.empty()) {
        text += L'%';
        return S_OK;
    }
    for (const auto& entry : replacements) {
        if (SameText(entry.first, name.c_str())) {
            text += entry.second;
            return S_OK;
        }
    }
    return kScriptSyntaxError;
}

// Splits the script into tokens and expands replacements. An expanded text is taken
// as it stands: a quote inside a module path does not end the quoted text.
HRESULT Tokenize(const std::wstring& script, const Replacements& replacements, std::vector<Token>& tokens)
{
    const size_t n = script.size();
    size_t i = 0;
    auto replacement = [&](std::wstring& text) {
        size_t end = script.find(L'%', i + 1);
        if (end == std::wstring::npos)
            return kScriptSyntaxError;
        HRESULT hr = Expand(replacements, script.substr(i + 1, end - i - 1), text);
        i = end + 1;
        return hr;
    };
    while (i < n) {
        if (iswspace(script[i])) {
            ++i;
            continue;
        }
        Token token{std::wstring(), script[i] == L'\''};
        if (token.quoted)
            ++i;
        for (;;) {
            if (token.quoted && i >= n)
                return kScriptSyntaxError;  // unterminated text
            if (!token.quoted && (i >= n || iswspace(script[i])))
                break;
            if (token.quoted && script[i] == L'\'') {
                if (i + 1 < n && script[i + 1] == L'\'') {  // '' is one quote
                    token.text += L'\'';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            if (script[i] == L'%') {
                HRESULT hr = replacement(token.text);
                if (FAILED(hr))
                    return hr;
                continue;
            }
            token.text += script[i++];
        }
        tokens.push_back(std::move(token));
    }
    return S_OK;
}

enum class Removal { Normal, NoRemove, ForceRemove };

struct Key {
    std::wstring name;
    Removal removal = Removal::Normal;
    bool hasDefault = false;
    std::wstring defaultValue;
    std::vector<std::pair<std::wstring, std::wstring>> values;
    std::vector<Key> subKeys;
};

struct Root {
    HKEY key;
    bool classes;  // HKCR: HKCU\Software\Classes in per-user mode
    std::vector<Key> subKeys;
};

class Parser {
public:
    explicit Parser(const std::vector<Token>& tokens) : tokens_(tokens) {}

    HRESULT Script(std::vector<Root>& roots)
    {
        while (next_ < tokens_.size()) {
            Root root{};
            if (!RootKey(*Take(), root))
                return kScriptSyntaxError;
            if (!TakeIf(L"{"))
                return kScriptSyntaxError;
            if (!Body(nullptr, root.subKeys))
                return kScriptSyntaxError;
            roots.push_back(std::move(root));
        }
        return S_OK;
    }

private:
    static bool RootKey(const Token& token, Root& root)
    {
        static const struct {
            const wchar_t* shortName;
            const wchar_t* longName;
            HKEY key;
        } roots[] = {
            {L"HKCR", L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
            {L"HKCU", L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
            {L"HKLM", L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        };
        for (const auto& entry : roots) {
            if (token.Is(entry.shortName) || token.Is(entry.longName)) {
                root.key = entry.key;
                root.classes = entry.key == HKEY_CLASSES_ROOT;
                return true;
            }
        }
        return false;
    }

    // The entries of a block up to its closing brace; owner is null for a root.
    bool Body(Key* owner, std::vector<Key>& subKeys)
    {
        for (;;) {
            const Token* token = Take();
            if (!token)
                return false;
            if (token->Is(L"}"))
                return true;
            if (token->Is(L"val")) {
                const Token* name = Name();
                std::wstring value;
                if (!owner || !name || !TakeIf(L"=") || !Value(value))
                    return false;
                owner->values.emplace_back(name->text, value);
                continue;
            }
            Key key;
            if (token->Is(L"NoRemove"))
                key.removal = Removal::NoRemove;
            else if (token->Is(L"ForceRemove"))
                key.removal = Removal::ForceRemove;
            else
                --next_;
            const Token* name = Name();
            if (!name)
                return false;
            key.name = name->text;
            if (TakeIf(L"=")) {
                if (!Value(key.defaultValue))
                    return false;
                key.hasDefault = true;
            }
            if (TakeIf(L"{") && !Body(&key, key.subKeys))
                return false;
            subKeys.push_back(std::move(key));
        }
    }

    // A key or value name: anything but a brace or an equals sign.
    const Token* Name()
    {
        const Token* token = Take();
        if (!token || token->text.empty() || token->Is(L"{") || token->Is(L"}") || token->Is(L"="))
            return nullptr;
        return token;
    }

    // s 'text': only string values.
    bool Value(std::wstring& text)
    {
        if (!TakeIf(L"s"))
            return false;
        const Token* token = Take();
        if (!token || !token->quoted)
            return false;
        text = token->text;
        return true;
    }

    const Token* Take() { return next_ < tokens_.size() ? &tokens_[next_++] : nullptr; }
    bool TakeIf(const wchar_t* word)
    {
        if (next_ < tokens_.size() && tokens_[next_].Is(word)) {
            ++next_;
            return true;
        }
        return false;
    }

    const std::vector<Token>& tokens_;
    size_t next_ = 0;
};

// Running the script ----------------------------------------------------------------

LONG SetString(HKEY key, const wchar_t* name, const std::wstring& text)
{
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// A missing key or value counts as removed.
LONG IgnoreMissing(LONG error)
{
    return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
}

LONG DeleteTree(HKEY parent, const std::wstring& name)
{
    return IgnoreMissing(RegDeleteTreeW(parent, name.c_str()));
}

HRESULT Register(HKEY parent, const Key& key)
{
    if (key.removal == Removal::ForceRemove)
        RETURN_IF_WIN32_ERROR(DeleteTree(parent, key.name));
    RegKeyHolder opened;
    RETURN_IF_WIN32_ERROR(RegCreateKeyExW(parent, key.name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_READ | KEY_WRITE, nullptr, opened.put(), nullptr));
    if (key.hasDefault)
        RETURN_IF_WIN32_ERROR(SetString(opened.get(), nullptr, key.defaultValue));
    for (const auto& value : key.values) {
        RETURN_IF_WIN32_ERROR(SetString(opened.get(), value.first.c_str(), value.second));
    }
    for (const Key& subKey : key.subKeys)
        RETURN_IF_FAILED(Register(opened.get(), subKey));
    return S_OK;
}

HRESULT Unregister(HKEY parent, const Key& key)
{
    if (key.removal == Removal::ForceRemove) {
        RETURN_IF_WIN32_ERROR(DeleteTree(parent, key.name));
        return S_OK;
    }
    RegKeyHolder opened;
    const LONG error = RegOpenKeyExW(parent, key.name.c_str(), 0, KEY_READ | KEY_WRITE, opened.put());
    if (error == ERROR_FILE_NOT_FOUND)
        return S_OK;  // nothing of it is left
    RETURN_IF_WIN32_ERROR(error);
    for (const auto& value : key.values) {
        RETURN_IF_WIN32_ERROR(IgnoreMissing(RegDeleteValueW(opened.get(), value.first.c_str())));
    }
    for (const Key& subKey : key.subKeys)
        RETURN_IF_FAILED(Unregister(opened.get(), subKey));
    if (key.removal == Removal::NoRemove)
        return S_OK;
    DWORD subKeyCount = 0;
    RETURN_IF_WIN32_ERROR(RegQueryInfoKeyW(opened.get(), nullptr, nullptr, nullptr, &subKeyCount, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr));
    opened.reset();
    if (subKeyCount != 0)
        return S_OK;  // someone else's keys stay, and so does this one
    RETURN_IF_WIN32_ERROR(IgnoreMissing(RegDeleteKeyW(parent, key.name.c_str())));
    return S_OK;
}

}  // namespace

HRESULT STDMETHODCALLTYPE Registrar::AddReplacement(LPCOLESTR key, LPCOLESTR item)
{
    if (!key || !item)
        return E_INVALIDARG;
    for (auto& entry : replacements_) {
        if (SameText(entry.first, key)) {
            entry.second = item;
            return S_OK;
        }
    }
    replacements_.emplace_back(key, item);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Registrar::ClearReplacements()
{
    replacements_.clear();
    return S_OK;
}

HRESULT Registrar::RunScript(const std::wstring& script, bool doRegister)
{
    std::vector<Token> tokens;
    RETURN_IF_FAILED(Tokenize(script, replacements_, tokens));
    std::vector<Root> roots;
    RETURN_IF_FAILED(Parser(tokens).Script(roots));

    for (const Root& root : roots) {
        RegKeyHolder userClasses;
        HKEY base = root.key;
        if (root.classes && perUser_) {
            RETURN_IF_WIN32_ERROR(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr,
                                                  REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                                                  userClasses.put(), nullptr));
            base = userClasses.get();
        }
        for (const Key& key : root.subKeys) {
            RETURN_IF_FAILED(doRegister ? Register(base, key) : Unregister(base, key));
        }
    }
    return S_OK;
}

HRESULT Registrar::RunResource(HMODULE module, UINT resourceId, bool doRegister)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), L"REGISTRY");
    RETURN_LAST_ERROR_IF(!found);
    HGLOBAL loaded = LoadResource(module, found);
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    RETURN_LAST_ERROR_IF(!bytes);
    const DWORD size = SizeofResource(module, found);

    // A script is UTF-16 with its byte-order mark, or text in the thread's code page.
    std::wstring script;
    if (size >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        script.assign(reinterpret_cast<const wchar_t*>(bytes + 2), (size - 2) / sizeof(wchar_t));
    } else if (size > 0) {
        int length = MultiByteToWideChar(CP_THREAD_ACP, 0, bytes, static_cast<int>(size), nullptr, 0);
        RETURN_LAST_ERROR_IF(length <= 0);
        script.resize(length);
        MultiByteToWideChar(CP_THREAD_ACP, 0, bytes, static_cast<int>(size), &script[0], length);
    }
    // A resource may be padded with terminators.
    while (!script.empty() && script.back() == L'\0')
        script.pop_back();
    return RunScript(script, doRegister);
}

}  // namespace ComServer
