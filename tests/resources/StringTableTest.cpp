// String-table loading through the real lookup order: fixture language, common and
// brand libraries loaded as data, and this program's own table for the module's.
#include "CStdStr.h"
#include "StringResources.h"

#include "ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Libraries {
    HMODULE language;
    HMODULE common;
    HMODULE brand;
};

const Libraries& Fixtures()
{
    static const Libraries libraries = {resourcetest::LoadFixture(L"language"), resourcetest::LoadFixture(L"common"),
                                        resourcetest::LoadFixture(L"brand")};
    return libraries;
}

class StringTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Fixtures().language && Fixtures().common && Fixtures().brand);
        LanguageResourceModule = Fixtures().language;
        CommonResourceModule = Fixtures().common;
        BrandResourceModule = Fixtures().brand;
    }
    void TearDown() override
    {
        LanguageResourceModule = CommonResourceModule = BrandResourceModule = nullptr;
        StringHook() = nullptr;
    }
};

TEST_F(StringTable, ModuleInstanceIsTheExecutableUntilTheModuleSetsIt)
{
    EXPECT_EQ(ModuleInstance(), GetModuleHandleW(nullptr));
    EXPECT_FALSE(StringHook());
}

TEST_F(StringTable, FirstModuleWithTheEntryWins)
{
    struct Case {
        UINT id;
        const wchar_t* start;  // the string before Load
        bool found;
        const wchar_t* text;
        const char* why;
    };
    const Case cases[] = {
        {100, L"", true, L"TAVOWinHook",
         "language library has the block but not 100; the module's own table wins over common"},
        {101, L"", true, L"Language 101", "language library first"},
        {4050, L"", true, L"Language 4050", "language library before common"},
        {4049, L"", true, L"Common 4049", "block in the language library without the entry; common before brand"},
        {4060, L"", true, L"Brand 4060", "only the brand library has it"},
        {4062, L"", true, L"Brand 4062", "an empty entry in common counts as missing"},
        {4061, L"", false, L"", "the block exists, the entry nowhere"},
        {4061, L"abc", false, L"", "a block without the entry leaves the string empty"},
        {5000, L"", false, L"", "no module has the block"},
        {5000, L"abc", false, L"abc", "no block anywhere: the string is not touched"},
    };
    for (const Case& c : cases) {
        CStdStr<wchar_t> text(c.start);
        EXPECT_EQ(text.Load(c.id), c.found) << c.id << ": " << c.why;
        EXPECT_EQ(text, c.text) << c.id << ": " << c.why;
        EXPECT_EQ(text.size(), wcslen(text.c_str())) << c.id << ": no NUL left in the string";
    }
}

TEST_F(StringTable, OnlyTheModuleTableWithoutLibraries)
{
    LanguageResourceModule = CommonResourceModule = BrandResourceModule = nullptr;
    CStdStr<wchar_t> text;
    EXPECT_TRUE(text.Load(100));
    EXPECT_EQ(text, L"TAVOWinHook");
    CStdStr<wchar_t> missing;
    EXPECT_FALSE(missing.Load(4049));
    EXPECT_EQ(missing, L"");
}

TEST_F(StringTable, ConstructorAndFormatResource)
{
    EXPECT_EQ(CStdStr<wchar_t>(4049u), L"Common 4049");
    EXPECT_EQ(CStdStr<wchar_t>(5000u), L"");

    CStdStr<wchar_t> text(L"keep");
    text.FormatResource(4048, L"store", 53);
    EXPECT_EQ(text, L"Common store failed with 53");

    CStdStr<wchar_t> unchanged(L"keep");
    EXPECT_EQ(&unchanged.FormatResource(5000, L"store", 53), &unchanged);
    EXPECT_EQ(unchanged, L"keep");
}

// The hook runs after every read from a block, found or not, and sees the whole
// block-sized buffer; what it changes is the result, cut at the first NUL after it.
TEST_F(StringTable, HookSeesEveryReadBeforeTheCut)
{
    struct Seen {
        size_t size;
        std::wstring text;
    };
    std::vector<Seen> seen;
    StringHook() = [&seen](CStdStr<wchar_t>& text) -> CStdStr<wchar_t>& {
        seen.push_back({text.size(), text.c_str()});
        if (text.StartsWith(L"Common"))
            text.replace(0, 6, L"Hooked");
        return text;
    };

    CStdStr<wchar_t> text;
    EXPECT_TRUE(text.Load(4049));
    EXPECT_EQ(text, L"Hooked 4049");
    ASSERT_EQ(seen.size(), 2u) << "the language library's read and the common library's; the module has no block";
    EXPECT_EQ(seen[0].text, L"");
    EXPECT_GT(seen[0].size, 0u);
    EXPECT_EQ(seen[1].text, L"Common 4049");
    EXPECT_GT(seen[1].size, seen[1].text.size()) << "the hook runs before the cut";

    seen.clear();
    CStdStr<wchar_t> missing;
    EXPECT_FALSE(missing.Load(4061));
    EXPECT_EQ(seen.size(), 3u) << "three blocks without the entry";
    seen.clear();
    EXPECT_FALSE(missing.Load(5000));
    EXPECT_EQ(seen.size(), 0u) << "no block read, no hook call";
}

}  // namespace
