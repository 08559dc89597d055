#include "FileReading.h"
#include "Utf8Converter.h"

#include "HandleHolder.h"
#include "FunctionRedirect.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using testsupport::WriteFileBytes;

// A fresh folder on the mapped D: drive.
std::wstring DriveFolder(const std::wstring& name)
{
    const std::wstring path = L"D:\\" + name;
    CreateDirectoryW(path.c_str(), nullptr);
    return path;
}

// Runs fn and returns the int it throws, or -1 when it throws none.
template <typename Fn>
int ThrownErrno(Fn fn)
{
    try {
        fn();
    } catch (int error) {
        return error;
    }
    return -1;
}

struct TextCase {
    const char* name;
    std::string bytes;
    std::wstring text;  // expected, when valid
    bool valid;
};

const TextCase kTextCases[] = {
    // clang-format off
    {"empty file", std::string(), L"", true},
    {"mark only", "\xEF\xBB\xBF", L"", true},
    {"EF BB is shorter than the mark and cut off", "\xEF\xBB", L"", false},
    {"line end kept", "abc\r\n", L"abc\r\n", true},
    {"mark removed", "\xEF\xBB\xBF" "abc\r\n", L"abc\r\n", true},
    {"mark then one letter", "\xEF\xBB\xBF" "a", L"a", true},
    {"only the first mark removed", "\xEF\xBB\xBF\xEF\xBB\xBF" "x", L"\xFEFFx", true},
    {"zero byte ends the text", std::string("ab\0cd", 5), L"ab", true},
    {"two-byte letter", "\xC3\xA4", L"\x00E4", true},
    {"above U+FFFF becomes a surrogate pair", "\xF0\x9F\x98\x80", L"\xD83D\xDE00", true},
    {"UTF-16 with its mark", std::string("\xFF\xFE" "a\0b\0", 6), L"", false},
    {"continuation byte at a start", "a\x80" "b", L"", false},
    {"sequence cut off at the end", "abc\xE2\x82", L"", false},
    {"lead byte without its continuation", "a\xC3" "b", L"", false},
    {"above U+10FFFF", "\xF4\x90\x80\x80", L"", false},
};
// clang-format on

TEST(ReadUtf8TextFile, ContentTable)
{
    const std::wstring folder = DriveFolder(L"text");
    int index = 0;
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = folder + L"\\case" + std::to_wstring(index++) + L".txt";
        WriteFileBytes(path, c.bytes);
        if (c.valid) {
            EXPECT_EQ(ReadUtf8TextFile(path), c.text);
        } else {
            EXPECT_THROW(ReadUtf8TextFile(path), std::range_error);
        }
    }
}

TEST(ReadFileBytes, WholeFileInOrder)
{
    const std::wstring folder = DriveFolder(L"bytes");
    std::string big(200000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7919) >> 3);
    const std::string cases[] = {std::string(), std::string("ab\0cd", 5), "\xEF\xBB\xBF", big};
    int index = 0;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(index);
        const std::wstring path = folder + L"\\f" + std::to_wstring(index++);
        WriteFileBytes(path, bytes);
        const std::vector<char> read = ReadFileBytes(path);
        EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
    }
}

TEST(ReadFileBytes, PathEndsAtFirstNul)
{
    const std::wstring folder = DriveFolder(L"path-with-nul");
    WriteFileBytes(folder + L"\\a", "right");
    CStdStr<wchar_t> path;
    path.assign(folder + L"\\a");
    path.push_back(L'\0');
    path.append(L"ignored");
    const std::vector<char> read = ReadFileBytes(path);
    EXPECT_EQ(std::string(read.begin(), read.end()), "right");
}

TEST(ReadFiles, MissingFileThrowsEnoentAndCreatesNothing)
{
    const std::wstring folder = DriveFolder(L"missing");
    const std::wstring paths[] = {folder + L"\\absent.txt", folder + L"\\no-such-folder\\absent.txt"};
    for (const std::wstring& path : paths) {
        SCOPED_TRACE(testing::PrintToString(path));
        EXPECT_EQ(ThrownErrno([&] { ReadFileBytes(path); }), ENOENT);
        EXPECT_EQ(ThrownErrno([&] { ReadUtf8TextFile(path); }), ENOENT);
        EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST(ReadFiles, FolderCannotBeReadAsFile)
{
    const std::wstring folder = DriveFolder(L"folder-as-file");
    EXPECT_EQ(ThrownErrno([&] { ReadUtf8TextFile(folder); }), EACCES);
}

TEST(ReadFiles, FileHeldOpenForWritingIsStillReadable)
{
    const std::wstring path = DriveFolder(L"shared") + L"\\log.txt";
    // The writer lets others read but not write: a reader that denied writing would fail.
    HandleHolder writer(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writer.get(), "id-7\n", 5, &written, nullptr));

    EXPECT_EQ(ReadUtf8TextFile(path), L"id-7\n");
    const std::vector<char> bytes = ReadFileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "id-7\n");
    // The reader closed its own handle: the writer can go on.
    EXPECT_TRUE(WriteFile(writer.get(), "x", 1, &written, nullptr));
}

TEST(ReadFiles, FileHeldWithoutSharingThrowsEacces)
{
    const std::wstring path = DriveFolder(L"locked") + L"\\locked.txt";
    WriteFileBytes(path, "secret");
    HandleHolder holder(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);
    EXPECT_EQ(ThrownErrno([&] { ReadFileBytes(path); }), EACCES);
    EXPECT_EQ(ThrownErrno([&] { ReadUtf8TextFile(path); }), EACCES);
}

// Runs a step once while the reader holds the file open, after it has taken the file's
// size and before it reads: the program's import of GetFileSizeEx passes the call on,
// then runs the step.
class WhileTheReaderHoldsTheFile {
public:
    explicit WhileTheReaderHoldsTheFile(std::function<void()> step)
        : redirection_("GetFileSizeEx", reinterpret_cast<void*>(SizeThenStep))
    {
        original_ = reinterpret_cast<SizeFunction>(redirection_.Original());
        step_ = std::move(step);
        steps_ = 0;
    }
    ~WhileTheReaderHoldsTheFile() { step_ = nullptr; }
    bool Redirected() const { return original_ != nullptr; }
    int Steps() const { return steps_; }

private:
    using SizeFunction = BOOL(WINAPI*)(HANDLE, PLARGE_INTEGER);
    static BOOL WINAPI SizeThenStep(HANDLE file, PLARGE_INTEGER size)
    {
        const BOOL sized = original_(file, size);
        if (step_) {
            const std::function<void()> step = std::move(step_);
            step_ = nullptr;
            ++steps_;
            step();
        }
        return sized;
    }

    testsupport::ImportRedirection redirection_;
    static SizeFunction original_;
    static std::function<void()> step_;
    static int steps_;
};
WhileTheReaderHoldsTheFile::SizeFunction WhileTheReaderHoldsTheFile::original_;
std::function<void()> WhileTheReaderHoldsTheFile::step_;
int WhileTheReaderHoldsTheFile::steps_;

// Other handles may rename and delete the file while it is read, and open it for
// deleting as a rename over it opens its target; the read gives the old content whole.
TEST(ReadFiles, FileCanBeRenamedOrDeletedWhileItIsRead)
{
    const std::wstring folder = DriveFolder(L"renamed");
    const std::wstring path = folder + L"\\.tandrel-drive-folder-id";
    const std::wstring away = folder + L"\\old-id";
    const struct {
        const char* name;
        std::function<BOOL()> change;
        bool stays;  // the file is still at its path afterwards
    } cases[] = {
        // clang-format off
        {"rename it away", [&] { return MoveFileExW(path.c_str(), away.c_str(), 0); }, false},
        {"delete it", [&] { return DeleteFileW(path.c_str()); }, false},
        {"open it for deleting",
         [&] {
             HandleHolder target(CreateFileW(path.c_str(), DELETE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
             return target ? TRUE : FALSE;
         },
         true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, "OLD-ID\n");
        DeleteFileW(away.c_str());
        BOOL changed = FALSE;
        DWORD error = 0;
        std::string read;
        {
            WhileTheReaderHoldsTheFile during([&] {
                changed = c.change();
                error = changed ? 0 : GetLastError();
            });
            ASSERT_TRUE(during.Redirected());
            const std::vector<char> bytes = ReadFileBytes(path);
            read.assign(bytes.begin(), bytes.end());
            EXPECT_EQ(during.Steps(), 1);
        }
        EXPECT_TRUE(changed) << "error " << error;
        EXPECT_EQ(read, "OLD-ID\n");
        EXPECT_EQ(GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES, c.stays);
    }
}

// A file that shrinks after the reader has taken its size (other writers are allowed)
// is a failed read: no zero-filled tail, so no prefix of the text.
TEST(ReadFiles, FileThatShrinksWhileItIsReadThrowsEio)
{
    const std::wstring path = DriveFolder(L"shrinks") + L"\\.tandrel-drive-folder-id";
    const struct {
        const char* name;
        std::function<void()> read;
    } readers[] = {
        // clang-format off
        {"ReadFileBytes", [&] { ReadFileBytes(path); }},
        {"ReadUtf8TextFile", [&] { ReadUtf8TextFile(path); }},
    };
    // clang-format on
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        WriteFileBytes(path, "ID-0123456789\n");
        BOOL shrunk = FALSE;
        int thrown = -1;
        {
            WhileTheReaderHoldsTheFile during([&] {
                HandleHolder writer(CreateFileW(path.c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
                shrunk =
                    writer && SetFilePointer(writer.get(), 3, nullptr, FILE_BEGIN) == 3 && SetEndOfFile(writer.get());
            });
            ASSERT_TRUE(during.Redirected());
            thrown = ThrownErrno(reader.read);
            EXPECT_EQ(during.Steps(), 1);
        }
        EXPECT_TRUE(shrunk);
        EXPECT_EQ(thrown, EIO);
        // Read again, the shorter file is read whole.
        EXPECT_EQ(ReadUtf8TextFile(path), L"ID-");
    }
}

TEST(ThreadUtf8Converter, OnePerThread)
{
    Utf8Converter* const mine = &ThreadUtf8Converter();
    EXPECT_EQ(&ThreadUtf8Converter(), mine);
    Utf8Converter* other = nullptr;
    std::wstring otherText;
    std::thread([&] {
        other = &ThreadUtf8Converter();
        otherText = other->from_bytes("\xC3\xA4");
    }).join();
    EXPECT_NE(other, mine);
    EXPECT_EQ(otherText, L"\x00E4");
    // A failed conversion on this thread leaves the converter usable.
    EXPECT_THROW(mine->from_bytes("\x80"), std::range_error);
    EXPECT_EQ(mine->from_bytes("ok"), L"ok");
}

TEST(ThreadUtf8Converter, ManyThreadsReadingAndEndingAtOnce)
{
    const std::wstring path = DriveFolder(L"threads") + L"\\id.txt";
    WriteFileBytes(path,
                   "\xEF\xBB\xBF"
                   "caf\xC3\xA9\n");
    std::atomic<int> wrong{0};
    for (int round = 0; round < 30; ++round) {
        std::vector<std::thread> threads;
        for (int i = 0; i < 20; ++i) {
            threads.emplace_back([&] {
                if (ReadUtf8TextFile(path) != L"caf\x00E9\n")
                    ++wrong;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
