#include "KVFileSystem.h"
#include "HandleHolder.h"
#include "KVLog.h"
#include "TestLogging.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Visit {
    bool isDirectory;
    std::wstring fullPath;
    std::wstring name;
};

class WalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = testsupport::MakeTempFolder(L"walk");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override { testsupport::RemoveTree(folder_); }

    void AddFile(const std::wstring& name) { testsupport::WriteFileBytes(folder_ + L"\\" + name, "x"); }

    // Walks folder with pattern and records every visit; visit answers keepGoing.
    HRESULT Walk(const CStdStr<wchar_t>& folder, const CStdStr<wchar_t>& pattern, bool keepGoing = true)
    {
        visits_.clear();
        return EnumerateDirectory(
            folder, pattern, [&](bool isDirectory, const CStdStr<wchar_t>& fullPath, const WIN32_FIND_DATAW& data) {
                visits_.push_back({isDirectory, fullPath, data.cFileName});
                return keepGoing;
            });
    }

    std::map<std::wstring, Visit> VisitsByName() const
    {
        std::map<std::wstring, Visit> byName;
        for (const Visit& v : visits_)
            byName[v.name] = v;
        return byName;
    }

    // A search handle keeps the folder open, so an exclusive open of it fails while one
    // is still held.
    bool FolderIsClosed() const
    {
        HandleHolder folder(
            CreateFileW(folder_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        return static_cast<bool>(folder);
    }

    std::wstring folder_;
    std::vector<Visit> visits_;
};

}  // namespace

TEST(AppendPath, OneBackslashBetweenPathAndPart)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* part;
        const wchar_t* joined;
    } const cases[] = {
        {L"C:\\logs", L"x.log", L"C:\\logs\\x.log"},
        {L"C:\\logs\\", L"x.log", L"C:\\logs\\x.log"},
        {L"", L"x.log", L"\\x.log"},
        {L"C:\\logs", L"\\x.log", L"C:\\logs\\\\x.log"},
        {L"C:\\logs", L"", L"C:\\logs\\"},
        {L"C:/logs/", L"x.log", L"C:/logs/\\x.log"},  // '/' is an ordinary character
    };
    for (const Case& c : cases) {
        CStdStr<wchar_t> path(c.path);
        CStdStr<wchar_t>& result = AppendPath(path, c.part);
        EXPECT_EQ(&result, &path);
        EXPECT_EQ(path, c.joined) << c.path << L" + " << c.part;
    }
}

TEST_F(WalkTest, FilesAreVisitedOnceWithFullPathsAndDotEntriesSkipped)
{
    for (const wchar_t* name : {L"a.log", L"b.txt", L"c"})
        AddFile(name);
    // With and without a trailing backslash on the folder: the full path has one.
    for (const std::wstring& folder : {folder_, folder_ + L"\\"}) {
        EXPECT_EQ(Walk(folder, L"*"), S_OK);
        ASSERT_EQ(visits_.size(), 3u);
        for (const auto& entry : VisitsByName()) {
            EXPECT_FALSE(entry.second.isDirectory) << entry.first;
            EXPECT_EQ(entry.second.fullPath, folder_ + L"\\" + entry.first);
        }
        EXPECT_EQ(VisitsByName().count(L"b.txt"), 1u);
    }
}

TEST_F(WalkTest, PatternSelectsEntriesAndTakesNoPartInFullPath)
{
    for (const wchar_t* name : {L"TAVOWinHook-1.log", L"TAVOWinHook-2.log", L"TAVOWinHook.log", L"Other-1.log"})
        AddFile(name);
    EXPECT_EQ(Walk(folder_, L"TAVOWinHook-*.log"), S_OK);
    const auto byName = VisitsByName();
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName.at(L"TAVOWinHook-2.log").fullPath, folder_ + L"\\TAVOWinHook-2.log");
}

TEST_F(WalkTest, SubFolderIsReportedOnceAndNotWalked)
{
    AddFile(L"top.txt");
    ASSERT_TRUE(CreateDirectoryW((folder_ + L"\\sub").c_str(), nullptr));
    testsupport::WriteFileBytes(folder_ + L"\\sub\\inner.txt", "x");
    EXPECT_EQ(Walk(folder_, L"*"), S_OK);
    EXPECT_TRUE(FolderIsClosed());
    const auto byName = VisitsByName();
    ASSERT_EQ(visits_.size(), 2u);
    ASSERT_EQ(byName.count(L"sub"), 1u);
    EXPECT_TRUE(byName.at(L"sub").isDirectory);
    EXPECT_EQ(byName.at(L"sub").fullPath, folder_ + L"\\sub");
    EXPECT_FALSE(byName.at(L"top.txt").isDirectory);
    EXPECT_EQ(byName.count(L"inner.txt"), 0u);
}

TEST_F(WalkTest, VisitReturningFalseEndsWalkAndClosesHandle)
{
    for (const wchar_t* name : {L"1", L"2", L"3"})
        AddFile(name);
    ASSERT_TRUE(FolderIsClosed());
    EXPECT_EQ(Walk(folder_, L"*", false), S_OK);
    EXPECT_EQ(visits_.size(), 1u);
    EXPECT_TRUE(FolderIsClosed());
}

TEST_F(WalkTest, ExceptionFromVisitReachesCallerAndClosesHandle)
{
    for (const wchar_t* name : {L"1", L"2"})
        AddFile(name);
    int calls = 0;
    EXPECT_THROW(EnumerateDirectory(folder_, L"*",
                                    [&](bool, const CStdStr<wchar_t>&, const WIN32_FIND_DATAW&) -> bool {
                                        ++calls;
                                        throw std::runtime_error("visit failed");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(FolderIsClosed());
}

TEST_F(WalkTest, FailureToStartGivesHresultAndHexErrorLine)
{
    AddFile(L"present.txt");
    struct Case {
        std::wstring folder;
        const wchar_t* pattern;
        HRESULT result;
        const char* codeText;
    } const cases[] = {
        {folder_, L"nothing-*.log", static_cast<HRESULT>(0x80070002), ":2"},
        {folder_ + L"\\missing", L"*", static_cast<HRESULT>(0x80070003), ":3"},
        {folder_, L"*\\x", static_cast<HRESULT>(0x8007007B), ":7b"},  // ERROR_INVALID_NAME
    };
    testsupport::StartTestLogging(true, false);
    for (const Case& c : cases) {
        const std::string searchPath = WideToAnsi(c.folder + L"\\" + c.pattern);
        for (const bool errorSwitch : {true, false}) {
            ErrorLoggingEnabled = errorSwitch;
            const size_t mark = testsupport::LogMark();
            EXPECT_EQ(Walk(c.folder, c.pattern), c.result) << searchPath;
            EXPECT_TRUE(visits_.empty());
            const std::string text = testsupport::LogTextSince(mark);
            if (errorSwitch) {
                const std::string line = "KVFileSystem.cpp:";
                EXPECT_NE(text.find(line), std::string::npos) << text;
                EXPECT_NE(text.find("] Error getting directory contents :" + searchPath + c.codeText + "\r\n"),
                          std::string::npos)
                    << text;
            } else {
                EXPECT_EQ(text, "");
            }
        }
    }
}
