// FormatResource with format texts of a real library and the real brand hook, whose
// brand texts and "OverrideMessageStoreName" hold what a format text reads as
// conversions: what the hook puts into a text prints as it stands, and a text whose
// conversions are not the call's is not used.
#include "BrandTable.h"
#include "CStdStr.h"
#include "StringResources.h"

#include "ResourceTestSupport.h"

#include <gtest/gtest.h>

namespace {

const wchar_t kStoreSetting[] = L"OverrideMessageStoreName";

std::wstring Forty(const std::wstring& part)
{
    std::wstring text;
    for (int i = 0; i < 40; ++i)
        text += part;
    return text;
}

const std::wstring kStore = Forty(L"%s");          // the setting, and string 6249
const std::wstring kLong = L"100% Drive%n%n%n%n";  // string 6246

// As the module sets up at process attach, with the formats library as the common one;
// the brand table is filled once per process, with the setting in place from the start.
class HostileBrandEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        resourcetest::SetUserString(kStoreSetting, kStore);
        CommonResourceModule = resourcetest::LoadFixture(L"formats");
        BrandResourceModule = resourcetest::LoadFixture(L"hostile-brand");
        StringHook() = ReplaceBrandPlaceholders;
    }
    void TearDown() override { resourcetest::RestoreUserSettings(); }
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new HostileBrandEnvironment);

// The host's pipe text: the brand texts and the setting go in as they stand; a plain
// load gives the same text as ever.
TEST(FormatResource, WhatTheHookInsertsPrintsAsItStands)
{
    ASSERT_NE(CommonResourceModule, nullptr);
    ASSERT_NE(BrandResourceModule, nullptr);
    const std::wstring loaded =
        L"Could not connect to %s (error %d). Is " + kLong + L" running? Store: " + kStore + L".";
    EXPECT_EQ(CStdStr<wchar_t>(4048u), loaded);
    CStdStr<wchar_t> loadedByLoad;
    EXPECT_TRUE(loadedByLoad.Load(4048));
    EXPECT_EQ(loadedByLoad, loaded);

    CStdStr<wchar_t> text(L"keep");
    text.FormatResource(4048, L"store", 2);
    EXPECT_EQ(text, L"Could not connect to store (error 2). Is " + kLong + L" running? Store: " + kStore + L".");

    CStdStr<wchar_t> brand(L"keep");
    brand.FormatResource(5013, L"store", 2);
    EXPECT_EQ(brand, kLong + L" store 2");
}

// Called with a wide string and an int: only a text of exactly %s then %d (and %%) is
// used; any other is not, and the string keeps its value. The texts that are used give
// what formatting the loaded text gives.
TEST(FormatResource, ConversionsMustBeTheCalls)
{
    struct Case {
        UINT id;
        const wchar_t* result;  // nullptr: the string is unchanged
    } const cases[] = {
        {5000, L"store and 2"}, {5001, L"100% of store: 2"},
        {5002, L"store%2"},     {5003, nullptr},  // the other order
        {5004, nullptr},                          // one conversion fewer
        {5005, nullptr},                          // one more
        {5006, nullptr},                          // %n
        {5007, nullptr},        {5008, nullptr},  // a narrow string
        {5009, nullptr},                          // a size prefix
        {5010, nullptr},                          // a width
        {5011, nullptr},                          // a lone % at the end
        {5012, nullptr},                          // forty %s
        {5099, nullptr},                          // found nowhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CStdStr<wchar_t> text(L"keep");
        EXPECT_EQ(&text.FormatResource(c.id, L"store", 2), &text);
        EXPECT_EQ(text, c.result ? c.result : L"keep");
        if (c.result) {
            EXPECT_EQ(text, Formatted(CStdStr<wchar_t>(c.id).c_str(), L"store", 2));
        }
    }
}

TEST(FormatResource, WithoutValues)
{
    CStdStr<wchar_t> done(L"keep");
    done.FormatResource(5014);
    EXPECT_EQ(done, L"50% done");

    CStdStr<wchar_t> store(L"keep");
    store.FormatResource(5015);
    EXPECT_EQ(store, L"Store %d%s") << "string 6248 as it stands";

    CStdStr<wchar_t> unchanged(L"keep");
    unchanged.FormatResource(5000);
    EXPECT_EQ(unchanged, L"keep") << "conversions without values";
}

}  // namespace
