// The product's resource libraries as the module finds them: "InstallDir" names the
// output folder they are built into, the three loaders run in the order of process
// attach, and every text the system loads comes out whole, brand names in place.
#include "BrandTable.h"
#include "CStdStr.h"
#include "KVSetting.h"
#include "StringIds.h"
#include "StringResources.h"

#include "ResourceTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProductEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        resourcetest::RemoveUserValue(L"OverrideLangId");
        resourcetest::RemoveUserValue(L"OverrideMessageStoreName");
        resourcetest::SetUserString(L"InstallDir", testsupport::ExecutableFolder());

        HMODULE brand = LoadBrandResources(L"");
        HMODULE common = LoadUsersCommonResources(L"");
        HMODULE language = LoadLanguageDll(L"TAVOWinHook");
        BrandResourceModule = brand;
        CommonResourceModule = common;
        LanguageResourceModule = language;
        StringHook() = ReplaceBrandPlaceholders;
    }
    void TearDown() override { resourcetest::RestoreUserSettings(); }
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new ProductEnvironment);

TEST(ProductLibraries, AllThreeFoundThroughInstallDir)
{
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_ENGLISH)
        << "only the English language library is built; the Wine wrapper sets an English UI language";
    EXPECT_NE(BrandResourceModule, nullptr);
    EXPECT_NE(CommonResourceModule, nullptr);
    EXPECT_NE(LanguageResourceModule, nullptr);
    // This program has no string table: entry 100 comes from the language library.
    EXPECT_EQ(CStdStr<wchar_t>(100u), L"TAVOWinHook");
}

TEST(ProductLibraries, EveryTextTheSystemLoads)
{
    const UINT ids[] = {IDS_HOST_PIPE_OPEN_FAILED,
                        IDS_HOST_PIPE_BUSY,
                        IDS_HOST_PIPE_MODE_FAILED,
                        IDS_HOST_PIPE_WRITE_FAILED,
                        IDS_HOST_PIPE_READ_FAILED,
                        IDS_HOST_MESSAGE_STORE_NAME,
                        IDS_BRAND_PRODUCTNAME_LONG,
                        IDS_BRAND_PRODUCTNAME_STORENAME,
                        IDS_BRAND_PRODUCTNAME_REALLY_SHORT,
                        IDS_BRAND_VELTRA_PRODUCTNAME_LONG,
                        IDS_BRAND_VELTRA_PRODUCTNAME_SHORT,
                        IDS_BRAND_VELTRA_LITE_PRODUCTNAME_LONG,
                        IDS_BRAND_VELTRA_LITE_PRODUCTNAME_SHORT,
                        IDS_BRAND_DRIVE_PRODUCTNAME,
                        IDS_BRAND_PRODUCTNAME_APPDIR_REALLY_SHORT};
    for (UINT id : ids) {
        CStdStr<wchar_t> text;
        EXPECT_TRUE(text.Load(id)) << id;
        EXPECT_FALSE(text.empty()) << id;
        EXPECT_EQ(text.find(L"!!"), std::wstring::npos) << id << ": " << resourcetest::Utf8(text);
    }
    for (const auto& row : BrandTable)
        EXPECT_FALSE(row.second.empty()) << resourcetest::Utf8(row.first);
}

// The conversions of a format text, in order ("%%" is none).
std::wstring Conversions(const std::wstring& format)
{
    std::wstring found;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%')
            continue;
        size_t j = i + 1;
        while (j < format.size() && wcschr(L"-+ #0123456789.lhI", format[j]))
            ++j;
        if (j < format.size() && format[j] != L'%')
            found += format[j];
        i = j;
    }
    return found;
}

TEST(ProductLibraries, FormatTexts)
{
    // The open failure takes the message-store name and the Windows error code; the others take nothing.
    const struct {
        UINT id;
        const wchar_t* conversions;
    } formats[] = {{IDS_HOST_PIPE_OPEN_FAILED, L"sd"}, {IDS_HOST_PIPE_BUSY, L""},
                   {IDS_HOST_PIPE_MODE_FAILED, L""},   {IDS_HOST_PIPE_WRITE_FAILED, L""},
                   {IDS_HOST_PIPE_READ_FAILED, L""},   {IDS_HOST_MESSAGE_STORE_NAME, L""}};
    for (const auto& format : formats)
        EXPECT_EQ(Conversions(CStdStr<wchar_t>(format.id)), format.conversions) << format.id;

    const CStdStr<wchar_t> store(static_cast<UINT>(IDS_HOST_MESSAGE_STORE_NAME));
    CStdStr<wchar_t> message;
    message.FormatResource(IDS_HOST_PIPE_OPEN_FAILED, store.c_str(), 231);
    EXPECT_NE(message.find(store), std::wstring::npos) << resourcetest::Utf8(message);
    EXPECT_NE(message.find(L"231"), std::wstring::npos) << resourcetest::Utf8(message);
    EXPECT_EQ(message.find(L'%'), std::wstring::npos) << resourcetest::Utf8(message);
}

}  // namespace
