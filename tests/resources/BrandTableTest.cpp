// Brand placeholders through the real string hook, with a fixture brand library whose
// brand texts hold placeholders themselves, and "OverrideMessageStoreName" in the real
// registry. The table is filled once per process: the cases that need a first fill
// of their own run in a fresh process of this program, so that no case depends on
// the order of the others.
#include "BrandTable.h"
#include "CStdStr.h"
#include "KVSetting.h"
#include "StringResources.h"

#include "ResourceTestSupport.h"
#include "TestChildProcess.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

const wchar_t kStoreSetting[] = L"OverrideMessageStoreName";
const wchar_t kExpectedStoreVariable[] = L"TAVO_TEST_EXPECTED_STORE";

// As the module sets up at process attach: the brand library, the program's own table
// for the module's, the replacer as the hook.
class BrandEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (GetEnvironmentVariableW(kExpectedStoreVariable, nullptr, 0) == 0)
            resourcetest::RemoveUserValue(kStoreSetting);
        BrandResourceModule = resourcetest::LoadFixture(L"brand");
        StringHook() = ReplaceBrandPlaceholders;
    }
    void TearDown() override { resourcetest::RestoreUserSettings(); }
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new BrandEnvironment);

CStdStr<wchar_t> Replaced(const wchar_t* text)
{
    CStdStr<wchar_t> result(text);
    return ReplaceBrandPlaceholders(result);
}

// In a fresh process: nothing before it has held a placeholder.
TEST(BrandPlaceholders, TextWithoutPlaceholderBuildsNothingInAFreshProcess)
{
    EXPECT_TRUE(testsupport::ChildPassed(
        testsupport::RunTestChild({"DISABLED_FreshProcess.TextWithoutPlaceholderBuildsNothing"})));
}

TEST(BrandPlaceholders, UnknownPlaceholderFillsTheTable)
{
    EXPECT_EQ(Replaced(L"Say !!IDS_BRAND_UNKNOWN!!"), L"Say !!IDS_BRAND_UNKNOWN!!");

    // Brand texts were loaded through the hook while the table filled: rows stored
    // earlier are replaced in them, their own and later rows are not.
    const std::map<std::wstring, std::wstring> expected = {
        {L"!!IDS_BRAND_PRODUCTNAME_LONG!!", L"Telorand Long"},
        {L"!!IDS_BRAND_PRODUCTNAME_STORENAME!!", L"Telorand Store"},
        {L"!!IDS_BRAND_PRODUCTNAME_REALLY_SHORT!!", L"Telo"},
        {L"!!IDS_BRAND_PRODUCTNAME_OR_CUSTOM_STORE!!", L"Telo"},
        {L"!!IDS_BRAND_VELTRA_PRODUCTNAME_LONG!!", L"Tandrel !!IDS_BRAND_VELTRA_PRODUCTNAME_LONG!!"},
        {L"!!IDS_BRAND_VELTRA_PRODUCTNAME_SHORT!!", L"Telo Veltra"},
        {L"!!IDS_BRAND_VELTRA_LITE_PRODUCTNAME_LONG!!", L"!!IDS_BRAND_VELTRA_LITE_PRODUCTNAME_SHORT!! Deluxe"},
        {L"!!IDS_BRAND_VELTRA_LITE_PRODUCTNAME_SHORT!!", L"Lite !!IDS_BRAND_DRIVE_PRODUCTNAME!!"},
        {L"!!IDS_BRAND_DRIVE_PRODUCTNAME!!", L"Telorand Long Drive"},
        {L"!!IDS_BRAND_PRODUCTNAME_APPDIR_REALLY_SHORT!!", L""},
    };
    EXPECT_EQ(BrandTable, expected);
}

TEST(BrandPlaceholders, Replacements)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* replaced;
        const char* why;
    };
    const Case cases[] = {
        {L"Open !!IDS_BRAND_PRODUCTNAME_LONG!!", L"Open Telorand Long", "words then a placeholder"},
        {L"!!IDS_BRAND_PRODUCTNAME_LONG!! or !!IDS_BRAND_PRODUCTNAME_LONG!!!", L"Telorand Long or Telorand Long!",
         "every occurrence"},
        {L"Get !!IDS_BRAND_VELTRA_PRODUCTNAME_LONG!!", L"Get Tandrel !!IDS_BRAND_VELTRA_PRODUCTNAME_LONG!!",
         "a brand text holding its own placeholder is inserted once"},
        {L"Try !!IDS_BRAND_VELTRA_LITE_PRODUCTNAME_LONG!!", L"Try Lite !!IDS_BRAND_DRIVE_PRODUCTNAME!! Deluxe",
         "a later row in map order replaces what an earlier one brought in; an earlier row does not"},
        {L"[!!IDS_BRAND_PRODUCTNAME_APPDIR_REALLY_SHORT!!]", L"[]", "a brand text found nowhere is empty"},
        {L"!!IDS_BRAND_DRIVE_PRODUCTNAME!! for !!IDS_BRAND_UNKNOWN!!", L"Telorand Long Drive for !!IDS_BRAND_UNKNOWN!!",
         "known and unknown placeholders"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Replaced(c.text), c.replaced) << c.why;
}

TEST(BrandPlaceholders, LoadPassesTextsThroughTheHook)
{
    EXPECT_EQ(CStdStr<wchar_t>(103u), L"Made by Telorand Long");

    StringHookFunction installed = StringHook();
    StringHook() = nullptr;
    EXPECT_EQ(CStdStr<wchar_t>(103u), L"Made by !!IDS_BRAND_PRODUCTNAME_LONG!!");
    StringHook() = installed;
}

// The custom-store row, filled in a fresh process with the setting as the case says;
// the setting changed afterwards does not change it.
TEST(BrandPlaceholders, CustomStoreRowInAFreshProcess)
{
    struct Case {
        const wchar_t* setting;  // nullptr: not set
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"Team Archive", L"Team Archive"},
        {nullptr, L"Telo"},
        {L"  Spaced Store ", L"  Spaced Store "},
    };
    for (const Case& c : cases) {
        if (c.setting)
            resourcetest::SetUserString(kStoreSetting, c.setting);
        else
            resourcetest::RemoveUserValue(kStoreSetting);
        EXPECT_TRUE(testsupport::ChildPassed(testsupport::RunTestChild({"DISABLED_FreshProcess.CustomStoreRow"},
                                                                       {{kExpectedStoreVariable, c.expected}})))
            << "setting " << (c.setting ? resourcetest::Utf8(c.setting) : "not set");
    }
    resourcetest::RemoveUserValue(kStoreSetting);
}

TEST(BrandPlaceholders, ConcurrentFirstFillsInAFreshProcess)
{
    EXPECT_TRUE(testsupport::ChildPassed(testsupport::RunTestChild({"DISABLED_FreshProcess.ConcurrentFirstFill"})));
}

// Run only by the tests above, each in a process of its own.
TEST(DISABLED_FreshProcess, TextWithoutPlaceholderBuildsNothing)
{
    ASSERT_NE(BrandResourceModule, nullptr);
    for (const wchar_t* text : {L"", L"plain text", L"!!IDS_BRAN!!", L"!!ids_brand_productname_long!!"}) {
        EXPECT_EQ(Replaced(text), text);
    }
    EXPECT_EQ(CStdStr<wchar_t>(102u), L"Module 102");
    EXPECT_TRUE(BrandTable.empty());
}

TEST(DISABLED_FreshProcess, CustomStoreRow)
{
    wchar_t expected[256] = {};
    ASSERT_GT(GetEnvironmentVariableW(kExpectedStoreVariable, expected, 256), 0u);
    EXPECT_EQ(Replaced(L"In !!IDS_BRAND_PRODUCTNAME_OR_CUSTOM_STORE!!."), std::wstring(L"In ") + expected + L".");

    resourcetest::SetUserString(kStoreSetting, L"Changed Later");
    EXPECT_EQ(KVSetting::GetInstance()->GetUserString(kStoreSetting, L""), L"Changed Later");
    EXPECT_EQ(Replaced(L"In !!IDS_BRAND_PRODUCTNAME_OR_CUSTOM_STORE!!."), std::wstring(L"In ") + expected + L".");
}

// Threads that meet their first placeholder at once all see the whole table.
TEST(DISABLED_FreshProcess, ConcurrentFirstFill)
{
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::vector<CStdStr<wchar_t>> results(8);
    std::vector<std::thread> threads;
    for (CStdStr<wchar_t>& result : results) {
        threads.emplace_back([go, &result]() {
            WaitForSingleObject(go, INFINITE);
            result = L"!!IDS_BRAND_DRIVE_PRODUCTNAME!!";
            ReplaceBrandPlaceholders(result);
        });
    }
    SetEvent(go);
    for (std::thread& thread : threads)
        thread.join();
    CloseHandle(go);
    for (const CStdStr<wchar_t>& result : results)
        EXPECT_EQ(resourcetest::Utf8(result), "Telorand Long Drive");
    EXPECT_EQ(BrandTable.size(), 10u);
}

}  // namespace
