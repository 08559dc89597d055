// Folder settings that are empty or relative: the located path is made absolute against
// the current folder, and the library loaded is the one that was found there, not a
// library of the same name in the executable's folder, which the loader searches first
// for a relative name. "InstallDir" is read once per process: it is empty from the
// start of this program.
#include "CStdStr.h"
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

// Both folders hold a library of the same relative name; entry 4050 tells them apart.
//   <current>\qz\RelativeProbe-qz.dll     fixture-language ("Language 4050")
//   <executable>\qz\RelativeProbe-qz.dll  fixture-common   ("Common 4050")
//   <current>\rel\TAVOCommonResources32.dll     fixture-common
//   <executable>\rel\TAVOCommonResources32.dll  fixture-language
//   <executable>\qz\ExeOnlyProbe-qz.dll   fixture-common, nothing in the current folder
// The language code is set ("OverrideLangId" qz), so the machine's language does not count.
struct Placed {
    const wchar_t* relative;
    const wchar_t* fixture;
    bool inCurrent;  // else in the executable's folder
};
const Placed kPlaced[] = {
    {L"qz\\RelativeProbe-qz.dll", L"language", true},     {L"qz\\RelativeProbe-qz.dll", L"common", false},
    {L"rel\\TAVOCommonResources32.dll", L"common", true}, {L"rel\\TAVOCommonResources32.dll", L"language", false},
    {L"qz\\ExeOnlyProbe-qz.dll", L"common", false},
};
const wchar_t* const kSubFolders[] = {L"qz", L"rel"};

std::wstring g_current;  // the current folder of the tests, with a trailing backslash

class RelativeLocationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        resourcetest::RemoveUserValue(L"InstallDir");
        resourcetest::SetUserString(L"OverrideLangId", L"qz");
        resourcetest::SetUserString(L"TestRelativeFolder", L"rel\\");

        wchar_t previous[MAX_PATH] = {};
        ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
        previous_ = previous;
        const std::wstring current = testsupport::MakeTempFolder(L"relative-location");
        ASSERT_FALSE(current.empty());
        g_current = current + L"\\";
        ASSERT_TRUE(SetCurrentDirectoryW(g_current.c_str()));
        for (const std::wstring& base : {g_current, testsupport::ExecutableFolder()}) {
            for (const wchar_t* sub : kSubFolders)
                CreateDirectoryW((base + sub).c_str(), nullptr);
        }
        for (const Placed& p : kPlaced) {
            const std::wstring to = Folder(p) + p.relative;
            ASSERT_TRUE(CopyFileW(resourcetest::FixturePath(p.fixture).c_str(), to.c_str(), FALSE)) << Utf8(to);
        }

        KVSetting::GetInstance();
        testsupport::StartTestLogging(true, true);
    }
    void TearDown() override
    {
        SetCurrentDirectoryW(previous_.c_str());
        for (const Placed& p : kPlaced)
            DeleteFileW((Folder(p) + p.relative).c_str());
        for (const wchar_t* sub : kSubFolders)
            RemoveDirectoryW((testsupport::ExecutableFolder() + sub).c_str());
        testsupport::RemoveTree(g_current.substr(0, g_current.size() - 1));
        resourcetest::RestoreUserSettings();
    }

private:
    static std::wstring Folder(const Placed& p) { return p.inCurrent ? g_current : testsupport::ExecutableFolder(); }

    std::wstring previous_;
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new RelativeLocationEnvironment);

std::wstring EntryText(HMODULE module, UINT id)
{
    wchar_t buffer[256] = {};
    return module ? std::wstring(buffer, LoadStringW(module, id, buffer, 256)) : std::wstring();
}

TEST(RelativeLocation, TheLibraryFoundInTheCurrentFolderIsTheOneLoaded)
{
    struct Case {
        const char* name;
        HMODULE (*load)(const CStdStr<wchar_t>&);
        const wchar_t* argument;
        const wchar_t* baseName;  // located as the loader locates it
        bool allowGeneric;
        const wchar_t* settingName;
        std::wstring path;  // expected, absolute
        std::wstring text;  // entry 4050 of the library loaded ("" for none)
        std::string found;  // the locator's last line
    };
    const std::wstring languagePath = g_current + L"qz\\RelativeProbe-qz.dll";
    const std::wstring commonPath = g_current + L"rel\\TAVOCommonResources32.dll";
    const Case cases[] = {
        {"language library, empty InstallDir", LoadLanguageDll, L"RelativeProbe", L"RelativeProbe", false, L"",
         languagePath, L"Language 4050", "W:Found lang specific path to file " + Utf8(languagePath)},
        {"common library, relative folder setting", LoadUsersCommonResources, L"TestRelativeFolder",
         L"TAVOCommonResources32", true, L"TestRelativeFolder", commonPath, L"Common 4050",
         "W:Found generic path to file " + Utf8(commonPath)},
        {"only the executable's folder holds it", LoadLanguageDll, L"ExeOnlyProbe", L"ExeOnlyProbe", false, L"", L"",
         L"", "W:Localised location:" + Utf8(g_current + L"qz\\ExeOnlyProbe-qz.dll")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocateLocalisedFile(c.baseName, L"dll", c.allowGeneric, c.settingName), c.path);

        const size_t mark = testsupport::LogMark();
        HMODULE module = c.load(c.argument);
        EXPECT_EQ(module != nullptr, !c.text.empty());
        EXPECT_EQ(EntryText(module, 4050), c.text);
        if (module)
            FreeLibrary(module);
        const std::vector<std::string> lines = LinesOf(testsupport::LogTextSince(mark), "KVSetting.cpp");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.found);
    }
}

}  // namespace
