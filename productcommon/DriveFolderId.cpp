#include "DriveFolderId.h"

#include "FileReading.h"

#include <algorithm>
#include <cwchar>
#include <regex>

namespace {

constexpr wchar_t kLoopbackHost[] = L"localhost";
constexpr size_t kLoopbackHostLength = sizeof kLoopbackHost / sizeof kLoopbackHost[0] - 1;

// One path form: a whole-match pattern "<head>.*" whose head always takes
// headLength characters, and the separator used before the marker name.
struct PathForm {
    std::wregex pattern;
    size_t headLength;
    wchar_t separator;
};

// The characters that "." refuses in an ECMAScript pattern: the line terminators.
bool IsLineTerminator(wchar_t c)
{
    return c == L'\n' || c == L'\r' || c == L'\u2028' || c == L'\u2029';
}

// std::regex_match(path, form.pattern) without handing ".*" to the regex engine,
// which recurses once per character and overflows the stack on long paths: the
// pattern matches the head on its own (".*" then takes the empty rest), and the
// rest may hold no character that "." refuses.
bool MatchesWhole(const PathForm& form, const std::wstring& path)
{
    if (path.size() < form.headLength)
        return false;
    const auto headEnd = path.begin() + static_cast<std::ptrdiff_t>(form.headLength);
    return std::regex_match(path.begin(), headEnd, form.pattern) && std::none_of(headEnd, path.end(), IsLineTerminator);
}

}  // namespace

wchar_t DrivePathSeparator(const CStdStr<wchar_t>& path)
{
    if (path.empty())
        return 0;

    const auto flags = std::regex_constants::ECMAScript | std::regex_constants::icase;
    static const PathForm forms[] = {
        // d:
        {std::wregex(L"^[d-z]\\:.*", flags), 2, L'\\'},
        // \\localhost@
        {std::wregex(std::wstring(L"^\\\\\\\\") + kLoopbackHost + L"@.*", flags), 2 + kLoopbackHostLength + 1, L'\\'},
        // file://localhost@
        {std::wregex(std::wstring(L"^file\\://") + kLoopbackHost + L"@.*", flags), 7 + kLoopbackHostLength + 1, L'/'},
    };

    for (const PathForm& form : forms) {
        if (MatchesWhole(form, path))
            return form.separator;
    }
    return 0;
}

CStdStr<wchar_t> GetDriveFolderId(const CStdStr<wchar_t>& path)
{
    if (path.empty())
        return CStdStr<wchar_t>();

    const wchar_t separator = DrivePathSeparator(path);
    if (separator == 0)
        return CStdStr<wchar_t>();

    CStdStr<wchar_t> probe(path);  // up to the first NUL
    if (probe.empty() || probe.back() != separator)
        probe += separator;
    probe.append(DriveFolderIdFileName);

    // Anything of that name counts as the marker; the reader reports what it cannot open.
    if (GetFileAttributesW(probe.c_str()) == INVALID_FILE_ATTRIBUTES)
        return CStdStr<wchar_t>();
    return ReadUtf8TextFile(probe);
}
