// The registrar: runs registration scripts against the registry.
//
// Script form (keywords in any letter case, tokens separated by white space):
//     HKCR
//     {
//         NoRemove CLSID
//         {
//             ForceRemove {...} = s 'Some Class'
//             {
//                 InprocServer32 = s '%MODULE%'
//                 {
//                     val ThreadingModel = s 'Apartment'
//                 }
//             }
//         }
//     }
// A root (HKCR, HKCU, HKLM, or their long names) holds keys; a key may have a
// string default value ("= s '...'"), named string values ("val name = s '...'")
// and sub-keys in braces. Registration creates keys and writes values; NoRemove
// keys are never deleted; ForceRemove keys are deleted with their sub-tree before
// they are written, and at unregistration. Unregistration deletes the other keys
// once nothing is left under them. '' inside a quoted text is one quote; %NAME%
// is a replacement, %% one percent sign. In per-user mode HKCR stands for
// HKCU\Software\Classes.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>
#include <utility>
#include <vector>

namespace ComServer {

// What a module may add to the registrar before its scripts run.
class IRegistrarBase {
public:
    virtual HRESULT STDMETHODCALLTYPE AddReplacement(LPCOLESTR key, LPCOLESTR item) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearReplacements() = 0;

protected:
    ~IRegistrarBase() = default;
};

// A script that cannot be read (unknown word, missing brace, unknown replacement).
constexpr HRESULT kScriptSyntaxError = HRESULT_FROM_WIN32(ERROR_BAD_FORMAT);

class Registrar final : public IRegistrarBase {
public:
    explicit Registrar(bool perUser) : perUser_(perUser) {}

    HRESULT STDMETHODCALLTYPE AddReplacement(LPCOLESTR key, LPCOLESTR item) override;
    HRESULT STDMETHODCALLTYPE ClearReplacements() override;

    // The whole script is read first: a script that cannot be read changes nothing.
    HRESULT RunScript(const std::wstring& script, bool doRegister);
    // The script in the module's resource of type REGISTRY and this id.
    HRESULT RunResource(HMODULE module, UINT resourceId, bool doRegister);

private:
    const bool perUser_;
    std::vector<std::pair<std::wstring, std::wstring>> replacements_;
};

}  // namespace ComServer
