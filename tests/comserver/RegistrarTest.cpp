// The registrar's script form against the registry of the test prefix.
#include <gtest/gtest.h>

#include "Registrar.h"
#include "TestRegistry.h"

#include <optional>
#include <string>

using ComServer::Registrar;

namespace {

const wchar_t kTestKey[] = L"Software\\TAVORegistrarTest";

std::optional<std::wstring> Read(HKEY root, const std::wstring& path, const wchar_t* name = nullptr)
{
    wchar_t buffer[512];
    DWORD bytes = sizeof(buffer);
    if (RegGetValueW(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer);
}

bool Exists(HKEY root, const std::wstring& path)
{
    return testsupport::RegistryKeyExists(root, path);
}

class RegistrarScripts : public ::testing::Test {
protected:
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey); }
};

// Keywords in any case, ForceRemove, NoRemove, named values, quotes and replacements.
const wchar_t kScript[] =
    L"hkcu\r\n"
    L"{\r\n"
    L"    noremove Software\r\n"
    L"    {\r\n"
    L"        NoRemove TAVORegistrarTest\r\n"
    L"        {\r\n"
    L"            FORCEREMOVE Forced = s 'forced %NAME%'\r\n"
    L"            {\r\n"
    L"                VAL Named = s 'it''s'\r\n"
    L"            }\r\n"
    L"            Plain = s '100%% sure'\r\n"
    L"            {\r\n"
    L"                Module = s '%MODULE%'\r\n"
    L"            }\r\n"
    L"            Empty\r\n"
    L"        }\r\n"
    L"    }\r\n"
    L"}\r\n";

TEST_F(RegistrarScripts, RegistersAndUnregistersTheScript)
{
    const std::wstring base = kTestKey;
    // Left over from an earlier registration: ForceRemove clears it.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, (base + L"\\Forced\\Stale").c_str(), nullptr, REG_SZ, L"x", 4),
              ERROR_SUCCESS);
    Registrar registrar(false);
    ASSERT_EQ(registrar.AddReplacement(L"name", L"x"), S_OK);
    // A replacement's text is taken as it stands, quote and percent sign included.
    const std::wstring module = L"C:\\Users\\O'Brien\\100% tools\\Hook.dll";
    ASSERT_EQ(registrar.AddReplacement(L"MODULE", module.c_str()), S_OK);
    ASSERT_EQ(registrar.RunScript(kScript, true), S_OK);

    const struct {
        std::wstring path;
        const wchar_t* name;
        std::wstring value;
    } values[] = {
        {base + L"\\Forced", nullptr, L"forced x"},
        {base + L"\\Forced", L"Named", L"it's"},
        {base + L"\\Plain", nullptr, L"100% sure"},
        {base + L"\\Plain\\Module", nullptr, module},
    };
    for (const auto& v : values) {
        const auto read = Read(HKEY_CURRENT_USER, v.path, v.name);
        ASSERT_TRUE(read.has_value()) << v.path;
        EXPECT_EQ(*read, v.value) << v.path;
    }
    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, base + L"\\Forced\\Stale"));
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, base + L"\\Empty"));
    EXPECT_FALSE(Read(HKEY_CURRENT_USER, base + L"\\Empty").has_value());

    // Registering again gives the same keys; unregistering keeps only the NoRemove keys.
    ASSERT_EQ(registrar.RunScript(kScript, true), S_OK);
    ASSERT_EQ(registrar.RunScript(kScript, false), S_OK);
    for (const wchar_t* gone : {L"\\Forced", L"\\Plain", L"\\Empty"})
        EXPECT_FALSE(Exists(HKEY_CURRENT_USER, base + gone)) << gone;
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, base));
    EXPECT_TRUE(Exists(HKEY_CURRENT_USER, L"Software"));
}

TEST_F(RegistrarScripts, ScriptThatCannotBeReadChangesNothing)
{
    // Each begins with a good key, so a script run before it is read would leave it.
    const std::wstring head = L"HKCU { NoRemove Software { TAVORegistrarTest { First = s 'x' ";
    const struct {
        const char* name;
        std::wstring script;
    } cases[] = {
        {"missing closing braces", head + L"}"},
        {"unknown replacement", head + L"Second = s '%NOPE%' } } }"},
        {"replacement without its end", head + L"Second = s '%MODULE' } } }"},
        {"value that is not a string", head + L"Second = d '1' } } }"},
        {"value without quotes", head + L"Second = s x } } }"},
        {"named value outside a key", L"HKCU { val Second = s 'x' } " + head + L"} } }"},
        {"text without its closing quote", head + L"Second = s 'x } } }"},
        {"unknown root", head + L"} } } HKXX { }"},
        {"key without a name", head + L"= s 'x' } } }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Registrar registrar(false);
        registrar.AddReplacement(L"MODULE", L"m");
        EXPECT_EQ(registrar.RunScript(c.script, true), ComServer::kScriptSyntaxError);
        EXPECT_FALSE(Exists(HKEY_CURRENT_USER, kTestKey));
    }
}

// HKCR is the machine's classes, or in per-user mode HKCU\Software\Classes.
TEST_F(RegistrarScripts, PerUserModeWritesClassesForTheUser)
{
    const bool userClassesExisted = Exists(HKEY_CURRENT_USER, L"Software\\Classes");
    const struct {
        bool perUser;
        HKEY written;
        HKEY untouched;
    } cases[] = {{true, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}, {false, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}};
    const std::wstring script = L"HKCR { TAVORegistrarTest.Probe = s 'probe' }";
    const std::wstring key = L"Software\\Classes\\TAVORegistrarTest.Probe";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perUser ? "per user" : "per machine");
        Registrar registrar(c.perUser);
        ASSERT_EQ(registrar.RunScript(script, true), S_OK);
        EXPECT_EQ(Read(c.written, key).value_or(L"missing"), L"probe");
        EXPECT_FALSE(Exists(c.untouched, key));
        ASSERT_EQ(registrar.RunScript(script, false), S_OK);
        EXPECT_FALSE(Exists(c.written, key));
    }
    if (!userClassesExisted)
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Classes");
}

}  // namespace
