// Language code, localised and generic file forms, and the three library loaders,
// against real files on the mapped D: drive and real settings. "InstallDir" is read
// once per process: it names D:\Install\ from the start of this program.
#include "CStdStr.h"
#include "KVLog.h"
#include "KVSetting.h"

#include "ResourceTestSupport.h"
#include "TestLogging.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using resourcetest::LinesOf;
using resourcetest::Utf8;
using Lines = std::vector<std::string>;

const wchar_t kInstall[] = L"D:\\Install\\";

// D:\Install\ holds:
//   en\TAVOWinHook-en.dll               (the language library, localised form)
//   en\FolderModule-en.dll\             (a folder where a language library should be)
//   fr\TAVOBrandResources32-fr.dll
//   TAVOBrandResources32.dll, TAVOCommonResources32.dll (generic forms only)
// D:\InstallTAVOCommonResources32.dll     (for a folder value without its backslash)
// D:\Broken\en\TAVO*Resources32-en.dll    (damaged files) and D:\Broken\TAVO*.dll (good ones)
// D:\Empty\                               (nothing)
class LocatorEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        resourcetest::RemoveUserValue(L"OverrideLangId");
        resourcetest::SetUserString(L"InstallDir", kInstall);
        resourcetest::SetUserString(L"TestFolderNoBackslash", L"D:\\Install");
        resourcetest::SetUserString(L"TestEmptyFolder", L"D:\\Empty\\");
        resourcetest::SetUserString(L"TestBrokenFolder", L"D:\\Broken\\");

        for (const wchar_t* folder :
             {L"D:\\Install", L"D:\\Install\\en", L"D:\\Install\\fr", L"D:\\Install\\en\\FolderModule-en.dll",
              L"D:\\Broken", L"D:\\Broken\\en", L"D:\\Empty"})
            ASSERT_TRUE(CreateDirectoryW(folder, nullptr)) << Utf8(folder);
        Copy(L"language", L"D:\\Install\\en\\TAVOWinHook-en.dll");
        Copy(L"brand", L"D:\\Install\\fr\\TAVOBrandResources32-fr.dll");
        Copy(L"brand", L"D:\\Install\\TAVOBrandResources32.dll");
        Copy(L"common", L"D:\\Install\\TAVOCommonResources32.dll");
        Copy(L"common", L"D:\\InstallTAVOCommonResources32.dll");
        Copy(L"common", L"D:\\Broken\\TAVOCommonResources32.dll");
        Copy(L"brand", L"D:\\Broken\\TAVOBrandResources32.dll");
        testsupport::WriteFileBytes(L"D:\\Broken\\en\\TAVOCommonResources32-en.dll", "not a library");
        testsupport::WriteFileBytes(L"D:\\Broken\\en\\TAVOBrandResources32-en.dll", "not a library");

        // As at process attach: the reader exists before the log switches are on.
        KVSetting::GetInstance();
        testsupport::StartTestLogging(true, true);
    }
    void TearDown() override { resourcetest::RestoreUserSettings(); }

private:
    static void Copy(const wchar_t* fixture, const wchar_t* to)
    {
        ASSERT_TRUE(CopyFileW(resourcetest::FixturePath(fixture).c_str(), to, FALSE)) << Utf8(to);
    }
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new LocatorEnvironment);

// The language line as GetLanguage writes it for the UI language of this prefix.
std::string UiLanguageLine()
{
    return "W:Using default language for langId " + std::to_string(GetUserDefaultUILanguage()) + ", Lang en";
}

class Locator : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_ENGLISH)
            << "the cases expect the English UI language that the Wine wrapper sets";
        mark_ = testsupport::LogMark();
    }
    void TearDown() override { resourcetest::RemoveUserValue(L"OverrideLangId"); }

    Lines NewLines() const { return LinesOf(testsupport::LogTextSince(mark_), "KVSetting.cpp"); }
    void Restart() { mark_ = testsupport::LogMark(); }

    size_t mark_ = 0;
};

TEST_F(Locator, LanguageCode)
{
    struct Case {
        const wchar_t* overrideLangId;  // nullptr: not set
        const wchar_t* code;
        std::string line;
    };
    const Case cases[] = {
        // clang-format off
        {nullptr, L"en", UiLanguageLine()},
        {L"fr", L"fr", "W:Using language for langId 0, Lang fr"},
        {L"EN", L"EN", "W:Using default language for langId 0, Lang EN"},
        {L" de", L" de", "W:Using language for langId 0, Lang  de"},
    };
    // clang-format on
    for (const Case& c : cases) {
        if (c.overrideLangId)
            resourcetest::SetUserString(L"OverrideLangId", c.overrideLangId);
        else
            resourcetest::RemoveUserValue(L"OverrideLangId");
        Restart();
        EXPECT_EQ(GetLanguage(), c.code);
        EXPECT_EQ(NewLines(), Lines{c.line});
    }
}

TEST_F(Locator, LocalisedThenGenericForm)
{
    struct Case {
        const wchar_t* overrideLangId;
        const wchar_t* baseName;
        bool allowGeneric;
        const wchar_t* settingName;
        const wchar_t* path;
        Lines lines;
        const char* why;
    };
    const std::string language = UiLanguageLine();
    const std::string lookingIn = "W:Looking in:D:\\Install\\";
    const Case cases[] = {
        // clang-format off
        {nullptr, L"TAVOWinHook", false, L"", L"D:\\Install\\en\\TAVOWinHook-en.dll",
         {language, lookingIn, "W:Localised location:D:\\Install\\en\\TAVOWinHook-en.dll",
          "W:Found lang specific path to file D:\\Install\\en\\TAVOWinHook-en.dll"},
         "English UI: the en sub-folder"},
        {L"EN", L"TAVOWinHook", false, L"", L"D:\\Install\\EN\\TAVOWinHook-EN.dll",
         {"W:Using default language for langId 0, Lang EN", lookingIn,
          "W:Localised location:D:\\Install\\EN\\TAVOWinHook-EN.dll",
          "W:Found lang specific path to file D:\\Install\\EN\\TAVOWinHook-EN.dll"},
         "the code as set, in folder and file name"},
        {L"fr", L"TAVOBrandResources32", true, L"", L"D:\\Install\\fr\\TAVOBrandResources32-fr.dll",
         {"W:Using language for langId 0, Lang fr", lookingIn,
          "W:Localised location:D:\\Install\\fr\\TAVOBrandResources32-fr.dll",
          "W:Found lang specific path to file D:\\Install\\fr\\TAVOBrandResources32-fr.dll"},
         "localised form first"},
        {nullptr, L"TAVOCommonResources32", true, L"", L"D:\\Install\\TAVOCommonResources32.dll",
         {language, lookingIn, "W:Localised location:D:\\Install\\en\\TAVOCommonResources32-en.dll",
          "W:Generic location:D:\\Install\\TAVOCommonResources32.dll",
          "W:Found generic path to file D:\\Install\\TAVOCommonResources32.dll"},
         "generic fallback"},
        {nullptr, L"TAVOCommonResources32", false, L"", L"",
         {language, lookingIn, "W:Localised location:D:\\Install\\en\\TAVOCommonResources32-en.dll"},
         "generic form not allowed"},
        {nullptr, L"TAVOCommonResources32", true, L"TestFolderNoBackslash", L"D:\\InstallTAVOCommonResources32.dll",
         {language, lookingIn, "W:Localised location:D:\\Installen\\TAVOCommonResources32-en.dll",
          "W:Generic location:D:\\InstallTAVOCommonResources32.dll",
          "W:Found generic path to file D:\\InstallTAVOCommonResources32.dll"},
         "a folder setting without its backslash: nothing is added"},
    };
    // clang-format on
    for (const Case& c : cases) {
        if (c.overrideLangId)
            resourcetest::SetUserString(L"OverrideLangId", c.overrideLangId);
        else
            resourcetest::RemoveUserValue(L"OverrideLangId");
        Restart();
        EXPECT_EQ(LocateLocalisedFile(c.baseName, L"dll", c.allowGeneric, c.settingName), c.path) << c.why;
        EXPECT_EQ(NewLines(), c.lines) << c.why;
    }
}

TEST_F(Locator, NeitherFormThrowsInvalidArgument)
{
    try {
        LocateLocalisedFile(L"Nowhere", L"dll", true, L"");
        FAIL() << "no exception";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_INVALIDARG);
        EXPECT_EQ(e.ErrorInfo(), nullptr);
    }
    const Lines lines = NewLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "E:Failed to locate generic path to file D:\\Install\\Nowhere.dll");
}

TEST_F(Locator, InstallDirIsReadOncePerProcess)
{
    LocateLocalisedFile(L"TAVOWinHook", L"dll", false, L"");
    resourcetest::SetUserString(L"InstallDir", L"D:\\Empty\\");
    Restart();
    EXPECT_EQ(LocateLocalisedFile(L"TAVOWinHook", L"dll", false, L""), L"D:\\Install\\en\\TAVOWinHook-en.dll");
    const Lines lines = NewLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "W:Looking in:D:\\Install\\");
    resourcetest::SetUserString(L"InstallDir", kInstall);
}

// The text the loaded library gives for an entry, read straight from the handle.
std::wstring EntryText(HMODULE module, UINT id)
{
    wchar_t buffer[256] = {};
    return module ? std::wstring(buffer, LoadStringW(module, id, buffer, 256)) : std::wstring();
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

TEST_F(Locator, Loaders)
{
    struct Case {
        const char* call;
        HMODULE (*load)(const CStdStr<wchar_t>&);
        const wchar_t* argument;
        UINT id;  // an entry of the library expected, 0: NULL expected
        const wchar_t* text;
        Lines tail;  // the last lines written, "*" ending a prefix
    };
    const Case cases[] = {
        // clang-format off
        {"language library", LoadLanguageDll, L"TAVOWinHook", 101, L"Language 101",
         {"W:Found lang specific path to file D:\\Install\\en\\TAVOWinHook-en.dll"}},
        {"language library missing", LoadLanguageDll, L"Missing", 0, nullptr,
         {"W:Localised location:D:\\Install\\en\\Missing-en.dll"}},
        {"language library that does not load", LoadLanguageDll, L"FolderModule", 0, nullptr,
         {"W:Found lang specific path to file D:\\Install\\en\\FolderModule-en.dll",
          "W:Failed loading language dll D:\\Install\\en\\FolderModule-en.dll"}},
        {"common library, generic form", LoadUsersCommonResources, L"", 4049, L"Common 4049",
         {"W:Found generic path to file D:\\Install\\TAVOCommonResources32.dll"}},
        {"common library nowhere", LoadUsersCommonResources, L"TestEmptyFolder", 0, nullptr,
         {"E:Failed to locate generic path to file D:\\Empty\\TAVOCommonResources32.dll",
          "E:LoadUsersCommonResources: Caught _com_error at interface - 80070057, desc= msg=*"}},
        {"common library damaged", LoadUsersCommonResources, L"TestBrokenFolder", 0, nullptr,
         {"W:Found lang specific path to file D:\\Broken\\en\\TAVOCommonResources32-en.dll",
          "E:Failed loading common resources dll:*"}},
        {"brand library, generic form", LoadBrandResources, L"", 4060, L"Brand 4060",
         {"W:Found generic path to file D:\\Install\\TAVOBrandResources32.dll"}},
        {"brand library nowhere", LoadBrandResources, L"TestEmptyFolder", 0, nullptr,
         {"E:Failed to locate generic path to file D:\\Empty\\TAVOBrandResources32.dll",
          "E:LoadBrandResources: Caught _com_error at interface - 80070057, desc= msg=*"}},
        {"brand library damaged", LoadBrandResources, L"TestBrokenFolder", 0, nullptr,
         {"W:Found lang specific path to file D:\\Broken\\en\\TAVOBrandResources32-en.dll",
          "E:Failed loading brand resources dll D:\\Broken\\en\\TAVOBrandResources32-en.dll"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Restart();
        HMODULE module = nullptr;
        EXPECT_NO_THROW(module = c.load(c.argument)) << c.call;
        if (c.id) {
            EXPECT_NE(module, nullptr) << c.call;
            EXPECT_EQ(EntryText(module, c.id), c.text) << c.call;
        } else {
            EXPECT_EQ(module, nullptr) << c.call;
        }
        if (module)
            FreeLibrary(module);

        const Lines lines = NewLines();
        ASSERT_GE(lines.size(), c.tail.size()) << c.call;
        for (size_t i = 0; i < c.tail.size(); ++i) {
            const std::string& expected = c.tail[i];
            const std::string& actual = lines[lines.size() - c.tail.size() + i];
            if (!expected.empty() && expected.back() == '*')
                EXPECT_TRUE(StartsWith(actual, expected.substr(0, expected.size() - 1))) << c.call << ": " << actual;
            else
                EXPECT_EQ(actual, expected) << c.call;
        }
    }
}

// The damaged common library's line carries the load's error code in lower-case
// hexadecimal, then the path.
TEST_F(Locator, CommonLoadFailureCarriesTheErrorCode)
{
    SetLastError(0);
    HMODULE direct = LoadLibraryExW(L"D:\\Broken\\en\\TAVOCommonResources32-en.dll", nullptr, 0x22);
    const DWORD error = GetLastError();
    ASSERT_EQ(direct, nullptr);
    char hex[16] = {};
    snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(error));

    Restart();
    EXPECT_EQ(LoadUsersCommonResources(L"TestBrokenFolder"), nullptr);
    const Lines lines = NewLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string("E:Failed loading common resources dll:") + hex +
                                " D:\\Broken\\en\\TAVOCommonResources32-en.dll");
}

}  // namespace
