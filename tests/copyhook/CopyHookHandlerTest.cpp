// The copy-hook decision with real drive folders (mapped D:), real marker files and
// the real test sync host.
#include "KVCopyHookHandler.h"

#include "SyncHostTestSupport.h"
#include "TestLogging.h"
#include "TestSupport.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new SyncHostTestEnvironment);

const char kMarker[] = ".tandrel-drive-folder-id";

std::wstring MakeFolder(const std::wstring& path)
{
    CreateDirectoryW(path.c_str(), nullptr);
    return path;
}

void WriteMarker(const std::wstring& folder, const std::string& bytes)
{
    WriteFileBytes(folder + L"\\" + std::wstring(kMarker, kMarker + sizeof kMarker - 1), bytes);
}

// Folders of the cases: on the drive with markers, without, with a marker that cannot
// be read (a folder of that name) or holds invalid UTF-8, and off the drive on C:.
struct Folders {
    std::wstring offDrive;
    Folders()
    {
        WriteMarker(MakeFolder(L"D:\\src"), "SRC-ID");
        WriteMarker(MakeFolder(L"D:\\dst"), "DST-ID");
        WriteMarker(MakeFolder(L"D:\\utf8"), "\xEF\xBB\xBF\xC3\xA4-ID\r\n");
        MakeFolder(L"D:\\plain");
        WriteMarker(MakeFolder(L"D:\\poison"), "\xFF\xFE bad");
        MakeFolder(L"D:\\locked");
        MakeFolder(L"D:\\locked\\.tandrel-drive-folder-id");
        offDrive = MakeTempFolder(L"offdrive");
        WriteMarker(offDrive, "OFF-ID");  // C: never counts as the drive
    }
    ~Folders() { RemoveTree(offDrive); }
};

enum HostMode { NoHost, HostAnswersOk, HostAnswersFailure };

struct Case {
    const char* name;
    UINT wFunc;
    const wchar_t* src;
    const wchar_t* dest;
    HostMode host;
    UINT answer;
    std::vector<std::wstring> payloads;  // the requests the host receives
    std::string logged;                  // a text the log must show ("" for nothing)
};

const char kBoundary[] = "CKVCopyHookHandler::copyCallbackInner: Caught ";

}  // namespace

TEST(ParentFolderTest, TextBeforeTheLastBackslash)
{
    const struct {
        const wchar_t* path;
        const wchar_t* parent;
    } cases[] = {
        // clang-format off
        {L"D:\\a\\b", L"D:\\a"}, {L"D:\\a\\", L"D:\\a"},   {L"\\a", L""},
        {L"abc", L""},           {L"", L""},               {L"D:/a/b", L""},
        {L"D:\\a/b", L"D:"},     {L"\\\\srv\\share", L"\\\\srv"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(c.parent, ParentFolder(c.path)) << WideToAnsi(c.path);
}

TEST(CopyHookTest, DecidesEachShellOperation)
{
    Folders folders;
    const std::wstring off = folders.offDrive;
    const std::wstring offChild = off + L"\\copy";
    const std::vector<Case> cases = {
        // clang-format off
        // Never the host's: nothing read (the poisoned marker would show in the log).
        {"move on the drive", FO_MOVE, L"D:\\poison", L"D:\\dst\\poison", HostAnswersOk, IDYES, {}, ""},
        {"rename on the drive", FO_RENAME, L"D:\\poison", L"D:\\poison2", HostAnswersOk, IDYES, {}, ""},
        {"printer operation", 0x11, L"D:\\poison", L"D:\\dst\\x", HostAnswersOk, IDYES, {}, ""},
        {"copy from null", FO_COPY, nullptr, L"D:\\dst\\x", HostAnswersOk, IDYES, {}, ""},
        {"copy to null", FO_COPY, L"D:\\src", nullptr, HostAnswersOk, IDYES, {}, ""},
        {"copy from empty", FO_COPY, L"", L"D:\\dst\\x", HostAnswersOk, IDYES, {}, ""},
        {"copy to empty", FO_COPY, L"D:\\src", L"", HostAnswersOk, IDYES, {}, ""},
        {"destination without backslash", FO_COPY, L"D:\\src", L"D:dst", HostAnswersOk, IDYES, {}, ""},
        {"off the drive into the drive", FO_COPY, off.c_str(), L"D:\\dst\\copy", HostAnswersOk, IDYES, {}, ""},
        {"drive folder out of the drive", FO_COPY, L"D:\\poison", offChild.c_str(), HostAnswersOk, IDYES, {}, ""},
        {"into a drive folder without marker", FO_COPY, L"D:\\src", L"D:\\plain\\src", HostAnswersOk, IDYES, {}, ""},
        {"delete with null path", FO_DELETE, nullptr, L"D:\\src", HostAnswersOk, IDYES, {}, ""},
        {"delete off the drive", FO_DELETE, off.c_str(), nullptr, HostAnswersOk, IDYES, {}, ""},
        {"delete of a folder without marker", FO_DELETE, L"D:\\plain", nullptr, HostAnswersOk, IDYES, {}, ""},
        // Handed to the host.
        {"copy between drive folders", FO_COPY, L"D:\\src", L"D:\\dst\\src", HostAnswersOk, IDNO,
         {L"SRC-ID\tDST-ID\t0"}, ""},
        {"copy with marker texts kept whole", FO_COPY, L"D:\\utf8", L"D:\\src\\utf8", HostAnswersOk, IDNO,
         {L"\u00e4-ID\r\n\tSRC-ID\t0"}, ""},
        {"delete on the drive", FO_DELETE, L"D:\\src", L"D:\\ignored", HostAnswersOk, IDNO, {L"SRC-ID\t\t5"}, ""},
        // Failures: the shell goes ahead.
        {"host not running", FO_COPY, L"D:\\src", L"D:\\dst\\src", NoHost, IDYES, {},
         "CopyCallback err " + Utf8(FixtureOpenFailedText(kFixtureStoreName, 2)) + " - returning allow\r\n"},
        {"host answers FAILURE.", FO_DELETE, L"D:\\src", nullptr, HostAnswersFailure, IDYES, {L"SRC-ID\t\t5"},
         "CopyCallback err FAILURE. refused - returning allow\r\n"},
        {"invalid UTF-8 marker", FO_DELETE, L"D:\\poison", nullptr, HostAnswersOk, IDYES, {},
         std::string(kBoundary) + "std::exception at interface - "},
        {"unreadable marker", FO_DELETE, L"D:\\locked", nullptr, HostAnswersOk, IDYES, {},
         std::string(kBoundary) + "unknown exception at interface - \r\n"},
        {"destination parent probed first", FO_COPY, L"D:\\locked", L"D:\\poison\\x", HostAnswersOk, IDYES, {},
         std::string(kBoundary) + "std::exception at interface - "},
    };
    // clang-format on

    std::unique_ptr<SyncHostProcess> host;
    HostMode running = NoHost;
    size_t seen = 0;
    CKVCopyHookHandler handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!host || running != c.host) {
            host.reset();
            running = c.host;
            seen = 0;
            if (c.host != NoHost) {
                host.reset(
                    new SyncHostProcess(c.host == HostAnswersOk ? L"--answer ok" : L"--answer \"FAILURE. refused\""));
                ASSERT_TRUE(host->Started());
            }
        }
        const size_t mark = LogMark();
        const UINT answer = handler.CopyCallback(reinterpret_cast<HWND>(0x1234), c.wFunc, FOF_NOCONFIRMATION, c.src,
                                                 FILE_ATTRIBUTE_DIRECTORY, c.dest, FILE_ATTRIBUTE_DIRECTORY);
        EXPECT_EQ(c.answer, answer);
        const std::string log = LogTextSince(mark);
        if (c.logged.empty())
            EXPECT_EQ(std::string::npos, log.find(kBoundary)) << log;
        else
            EXPECT_NE(std::string::npos, log.find(c.logged)) << log;

        if (host) {
            const std::vector<SyncHostRequest> requests = host->Requests();
            ASSERT_EQ(seen + c.payloads.size(), requests.size());
            for (size_t i = 0; i < c.payloads.size(); ++i)
                EXPECT_EQ(Utf16Bytes(L"PipeStartE " + c.payloads[i] + L"PipeEnd") + std::string(2, '\0'),
                          requests[seen + i].raw);
            seen = requests.size();
        }
    }
}

// An identity that would change the request's fields or its frame is refused: an error
// line naming the marker's folder, IDYES, and nothing reaches the host.
TEST(CopyHookTest, IdentityThatCouldChangeTheRequestIsRefused)
{
    Folders folders;
    WriteMarker(MakeFolder(L"D:\\tabs"), "ID-S\tEVIL\t5");
    WriteMarker(MakeFolder(L"D:\\frame"), "ID-X\t\t5PipeEndPipeStartE ID-Y\t\t5PipeEnd");
    WriteMarker(MakeFolder(L"D:\\end"), "ID-PipeEnd");
    WriteMarker(MakeFolder(L"D:\\start"), "PipeStart\r\n");
    const struct {
        const char* name;
        UINT wFunc;
        const wchar_t* src;
        const wchar_t* dest;
        const char* folder;  // named in the error line
    } cases[] = {
        // clang-format off
        {"delete, identity with tabs", FO_DELETE, L"D:\\tabs", nullptr, "D:\\tabs"},
        {"delete, identity with a frame", FO_DELETE, L"D:\\frame", nullptr, "D:\\frame"},
        {"copy from a folder whose identity holds tabs", FO_COPY, L"D:\\tabs", L"D:\\dst\\tabs", "D:\\tabs"},
        {"copy into a folder whose identity holds tabs", FO_COPY, L"D:\\src", L"D:\\tabs\\src", "D:\\tabs"},
        {"copy into a folder whose identity holds the end marker", FO_COPY, L"D:\\src", L"D:\\end\\src",
         "D:\\end"},
        {"copy from a folder whose identity holds the start marker", FO_COPY, L"D:\\start", L"D:\\dst\\start",
         "D:\\start"},
        {"copy between two refused folders: the destination's is read first", FO_COPY, L"D:\\tabs",
         L"D:\\frame\\tabs", "D:\\frame"},
    };
    // clang-format on
    SyncHostProcess host(L"--answer ok");
    ASSERT_TRUE(host.Started());
    CKVCopyHookHandler handler;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t mark = LogMark();
        EXPECT_EQ(static_cast<UINT>(IDYES), handler.CopyCallback(nullptr, c.wFunc, 0, c.src, FILE_ATTRIBUTE_DIRECTORY,
                                                                 c.dest, FILE_ATTRIBUTE_DIRECTORY));
        const std::string log = LogTextSince(mark);
        EXPECT_EQ(1u, CountOf(log, "Identity of folder ")) << log;
        EXPECT_NE(std::string::npos, log.find(std::string("Identity of folder ") + c.folder +
                                              " holds a tab or a pipe marker - returning allow\r\n"))
            << log;
        EXPECT_EQ(std::string::npos, log.find(kBoundary)) << log;
        EXPECT_TRUE(host.Requests().empty());
    }
    // The host was there all along: a copy between sound folders reaches it.
    EXPECT_EQ(static_cast<UINT>(IDNO), handler.CopyCallback(nullptr, FO_COPY, 0, L"D:\\src", FILE_ATTRIBUTE_DIRECTORY,
                                                            L"D:\\dst\\src", FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(1u, host.Requests().size());
}

TEST(CopyHookTest, InnerDecisionIsTheCallbackAnswer)
{
    Folders folders;
    SyncHostProcess host(L"--answer ok");
    ASSERT_TRUE(host.Started());
    CKVCopyHookHandler handler;
    EXPECT_EQ(static_cast<UINT>(IDNO), handler.copyCallbackInner(FO_DELETE, L"D:\\dst", nullptr));
    EXPECT_EQ(static_cast<UINT>(IDYES), handler.copyCallbackInner(FO_MOVE, L"D:\\dst", L"D:\\src\\dst"));
    EXPECT_EQ(1u, host.Requests().size());
}
