// The shared text constants: texts, counts and orders of every group, the item
// property array's sharing of the named constants' BSTRs, and the own constants of
// the source files that have some.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>
#include <string>

#include "ExpectedTexts.h"
#include "Vocabulary.h"

std::vector<OwnText> OwnTextsOfFile01();
std::vector<OwnText> OwnTextsOfFile03();
std::vector<OwnText> OwnTextsOfFile04();
std::vector<OwnText> OwnTextsOfFile15();
std::vector<OwnText> OwnTextsOfFile16();
std::vector<OwnText> OwnTextsOfFile18();
std::vector<OwnText> OwnTextsOfFile22();

namespace {

std::wstring Text(const _bstr_t& b)
{
    return std::wstring(static_cast<const wchar_t*>(b), b.length());
}

const wchar_t* Bstr(const _bstr_t& b)
{
    return static_cast<const wchar_t*>(b);
}

template <size_t N>
void ExpectTexts(const std::vector<const _bstr_t*>& actual, const wchar_t* const (&expected)[N], const char* group)
{
    SCOPED_TRACE(group);
    ASSERT_EQ(actual.size(), N);
    for (size_t i = 0; i < N; ++i) {
        EXPECT_EQ(Text(*actual[i]), expected[i]) << "index " << i;
        // The length is the literal's: no NUL inside, none missing.
        EXPECT_EQ(actual[i]->length(), wcslen(expected[i])) << "index " << i;
    }
}

std::wstring Lower(std::wstring s)
{
    for (wchar_t& c : s)
        c = static_cast<wchar_t>(towlower(c));
    return s;
}

}  // namespace

std::vector<OwnText> GetOwnTexts()
{
    std::vector<OwnText> all;
    for (auto part : {OwnTextsOfFile01, OwnTextsOfFile03, OwnTextsOfFile04, OwnTextsOfFile15, OwnTextsOfFile16,
                      OwnTextsOfFile18, OwnTextsOfFile22})
        for (const OwnText& text : part())
            all.push_back(text);
    return all;
}

TEST(Vocabulary, GroupsHoldTheirTextsInOrder)
{
    const Vocabulary v = GetVocabulary();
    ExpectTexts(v.propertyNames, ExpectedPropertyNames, "property names");
    ExpectTexts(v.itemPropertyNames, ExpectedItemPropertyNames, "item property array");
    ExpectTexts(v.messageClasses, ExpectedMessageClasses, "message classes");
    ExpectTexts(v.repositoryTypes, ExpectedRepositoryTypeNames, "repository types");
    ExpectTexts(v.fieldTypeIds, ExpectedFieldTypeIds, "field type ids");
}

// What the property names are as a set: ASCII, 4 to 45 characters, distinct even
// without case, and the prefixes in their numbers.
TEST(Vocabulary, PropertyNameSet)
{
    const Vocabulary v = GetVocabulary();
    std::set<std::wstring> lowered;
    std::map<std::wstring, int> prefixes;
    for (const _bstr_t* name : v.propertyNames) {
        const std::wstring text = Text(*name);
        EXPECT_GE(text.size(), 4u) << name;
        EXPECT_LE(text.size(), 45u);
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](wchar_t c) { return c > 0x20 && c < 0x7F; }));
        lowered.insert(Lower(text));
        const size_t dot = text.find(L'.');
        if (dot != std::wstring::npos)
            ++prefixes[text.substr(0, dot + 1)];
        else if (text.compare(0, 4, L"TAVO") == 0)
            ++prefixes[L"TAVO run together"];
        else
            ++prefixes[L"none"];
    }
    EXPECT_EQ(lowered.size(), 188u);
    const std::map<std::wstring, int> expected = {{L"TAVO.", 114}, {L"Dovelin.", 55},         {L"TAVOCRM.", 1},
                                                  {L"XW.", 1},     {L"TAVO run together", 5}, {L"none", 12}};
    EXPECT_EQ(prefixes, expected);
}

// Every array entry is a copy of the named constant with its text: the very same
// BSTR. Its order is its own from index 6 on.
TEST(Vocabulary, ItemArraySharesTheNamedConstants)
{
    const Vocabulary v = GetVocabulary();
    std::map<std::wstring, const wchar_t*> named;
    for (const _bstr_t* name : v.propertyNames)
        named[Text(*name)] = Bstr(*name);
    ASSERT_EQ(v.itemPropertyNames.size(), 103u);
    for (size_t i = 0; i < v.itemPropertyNames.size(); ++i) {
        const _bstr_t& entry = *v.itemPropertyNames[i];
        ASSERT_EQ(named.count(Text(entry)), 1u) << i;
        EXPECT_EQ(Bstr(entry), named[Text(entry)]) << "index " << i;
    }
    EXPECT_EQ(Bstr(*v.itemPropertyNames[6]), Bstr(*v.propertyNames[77 - 1]));
    EXPECT_EQ(Text(*v.itemPropertyNames[6]), L"Dovelin.MessageClass.Old");
    EXPECT_EQ(Bstr(*v.itemPropertyNames[102]), Bstr(*v.propertyNames[183 - 1]));
    EXPECT_EQ(Text(*v.itemPropertyNames[102]), L"TAVO.ConvertedToHeader");
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Bstr(*v.itemPropertyNames[i]), Bstr(*v.propertyNames[i]));
    std::set<std::wstring> inArray;
    for (const _bstr_t* entry : v.itemPropertyNames)
        inArray.insert(Text(*entry));
    EXPECT_EQ(inArray.size(), 103u);
    EXPECT_EQ(inArray.count(L"TAVO.NormalisedLocation"), 0u);
    EXPECT_EQ(inArray.count(L"TAVO.PropertyBagProperties"), 0u);
}

// Equal texts at positions 1 and 2, and 3 and 4, are separate constants with
// separate BSTRs; 17 constants, 15 texts.
TEST(Vocabulary, RepositoryTypesWithEqualTexts)
{
    const Vocabulary v = GetVocabulary();
    ASSERT_EQ(v.repositoryTypes.size(), 17u);
    std::set<std::wstring> distinct;
    for (const _bstr_t* type : v.repositoryTypes)
        distinct.insert(Text(*type));
    EXPECT_EQ(distinct.size(), 15u);
    for (size_t first : {0u, 2u}) {
        EXPECT_EQ(Text(*v.repositoryTypes[first]), Text(*v.repositoryTypes[first + 1]));
        EXPECT_NE(Bstr(*v.repositoryTypes[first]), Bstr(*v.repositoryTypes[first + 1]));
    }
}

TEST(Vocabulary, PrefixAndRegistryNames)
{
    const Vocabulary v = GetVocabulary();
    EXPECT_EQ(*v.syncIssueMessageClassPrefix, L"IPM.Note.TAVO.SyncIssue.");
    EXPECT_EQ(v.syncIssueMessageClassPrefix->size(), 24u);
    EXPECT_EQ(v.syncIssueMessageClassPrefix->back(), L'.');
    EXPECT_NE(Text(*v.messageClasses[5]).back(), L'.');
    EXPECT_EQ(Text(*v.messageClasses[5]), L"IPM.Note.TAVO");
    EXPECT_EQ(Text(*v.machineKey), L"SOFTWARE\\TAVO");
    EXPECT_EQ(v.machineKey->length(), 13u);
    EXPECT_EQ(std::count(Bstr(*v.machineKey), Bstr(*v.machineKey) + 13, L'\\'), 1);
    EXPECT_EQ(*v.companyValueName, L"Company");
    EXPECT_EQ(*v.productNameValueName, L"ProductName");
    for (const _bstr_t* id : v.fieldTypeIds)
        EXPECT_EQ(Text(*id).substr(Text(*id).size() - 2), L".1");
}

TEST(OwnConstants, SharePointPermissionMasks)
{
    const std::vector<PermissionMask> masks = GetSharePointPermissionMasks();
    const std::vector<std::pair<std::wstring, unsigned long long>> expected = {
        {L"EmptyMask", 0x0},        {L"FullMask", 0x7FFFFFFFFFFFFFFFull},
        {L"ViewListItems", 0x1},    {L"AddListItems", 0x2},
        {L"EditListItems", 0x4},    {L"DeleteListItems", 0x8},
        {L"ApproveItems", 0x10},    {L"OpenItems", 0x20},
        {L"ViewVersions", 0x40},    {L"DeleteVersions", 0x80},
        {L"CancelCheckout", 0x100}, {L"ManagePersonalViews", 0x200},
        {L"ManageLists", 0x800},    {L"ViewFormPages", 0x1000},
    };
    ASSERT_EQ(masks.size(), expected.size());
    for (size_t i = 0; i < masks.size(); ++i) {
        EXPECT_EQ(masks[i].name, expected[i].first) << i;
        EXPECT_EQ(masks[i].mask, expected[i].second) << masks[i].name;
        EXPECT_NE(masks[i].mask, 0x400u) << masks[i].name;
        if (i >= 2) {
            EXPECT_EQ(__builtin_popcountll(masks[i].mask), 1) << masks[i].name;
        }
    }
    EXPECT_EQ(masks[1].mask >> 63, 0u);  // the top bit of FullMask is clear
    EXPECT_EQ(masks[1].mask + 1, 1ull << 63);
}

// The own texts of the source files, file by file in load order, with their lengths.
TEST(OwnConstants, TextsOfTheSourceFiles)
{
    struct Expected {
        int file;
        const wchar_t* text;
        size_t length;
        bool isBstr;
    };
    const Expected expected[] = {
        {1, L"_INVALID_SEARCH_QUERY_", 22, false},
        {3, L"", 0, false},
        {3, L"", 0, false},
        {3, L"", 0, false},
        {4, L"http://schemas.microsoft.com/sharepoint/soap/", 45, false},
        {15, L"", 0, false},
        {16, L"!!!HttpError!!!", 15, true},
        {18, L"_TAVOHidden", 11, false},
        {22, L"\\/:*?\"<>|&#", 11, false},
    };
    const std::vector<OwnText> own = GetOwnTexts();
    ASSERT_EQ(own.size(), std::size(expected));
    for (size_t i = 0; i < own.size(); ++i) {
        SCOPED_TRACE(expected[i].file);
        EXPECT_EQ(own[i].file, expected[i].file);
        EXPECT_EQ(own[i].text, expected[i].text);
        EXPECT_EQ(own[i].text.size(), expected[i].length);
        EXPECT_EQ(own[i].isBstr, expected[i].isBstr);
    }
    const std::wstring& characters = own.back().text;
    EXPECT_EQ(characters.front(), L'\\');
    EXPECT_EQ(characters[5], L'"');
    EXPECT_EQ(characters.back(), L'#');
    EXPECT_EQ(own[0].text.front(), L'_');
    EXPECT_EQ(own[0].text.back(), L'_');
    EXPECT_EQ(std::count(own[7].text.begin(), own[7].text.end(), L'_'), 1);
    EXPECT_EQ(own[7].text.front(), L'_');
}
