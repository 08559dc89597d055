#include "DriveFolderId.h"

#include "FunctionRedirect.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

using testsupport::WriteFileBytes;

const std::wstring kMarker(DriveFolderIdFileName);

// Creates the folder and every missing folder above it.
void CreateFolders(const std::wstring& path)
{
    for (size_t pos = path.find_first_of(L"\\/", 3); pos != std::wstring::npos;
         pos = path.find_first_of(L"\\/", pos + 1))
        CreateDirectoryW(path.substr(0, pos).c_str(), nullptr);
    CreateDirectoryW(path.c_str(), nullptr);
}

// A folder with the given marker file content (or none).
void MakeFolder(const std::wstring& folder, const std::optional<std::string>& marker)
{
    CreateFolders(folder);
    if (marker)
        WriteFileBytes(folder + L"\\" + kMarker, *marker);
}

// Wine serves \\server\share from the prefix's dosdevices\unc\server\share. Folders
// made there for a test are removed again, unc itself too when the test made it.
class WineUncShares {
public:
    WineUncShares()
    {
        std::wstring unixPath = testsupport::EnvironmentValue(L"WINEPREFIX");
        if (unixPath.empty())
            return;
        for (wchar_t& c : unixPath)
            c = c == L'/' ? L'\\' : c;
        root_ = L"Z:" + unixPath + L"\\dosdevices\\unc";
        madeRoot_ = GetFileAttributesW(root_.c_str()) == INVALID_FILE_ATTRIBUTES;
    }
    ~WineUncShares()
    {
        for (const std::wstring& server : servers_)
            testsupport::RemoveTree(root_ + L"\\" + server);
        if (madeRoot_)
            RemoveDirectoryW(root_.c_str());
    }
    bool Available() const { return !root_.empty(); }
    // Local folder behind \\server\rest.
    std::wstring Folder(const std::wstring& server, const std::wstring& rest)
    {
        servers_.push_back(server);
        return root_ + L"\\" + server + L"\\" + rest;
    }

private:
    std::wstring root_;
    bool madeRoot_ = false;
    std::vector<std::wstring> servers_;
};

struct IdCase {
    const wchar_t* query;
    std::wstring expected;
};

void ExpectIds(const IdCase* first, const IdCase* last)
{
    for (const IdCase* c = first; c != last; ++c) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c->query)));
        EXPECT_EQ(GetDriveFolderId(c->query), c->expected);
    }
}

TEST(GetDriveFolderId, DriveLetterPaths)
{
    MakeFolder(L"D:", std::string("id-root"));
    MakeFolder(L"D:\\Upper", std::string("id-upper"));
    MakeFolder(L"D:\\Trail", std::string("id-trail"));
    MakeFolder(L"D:\\Lines", std::string("id-9\r\n"));
    MakeFolder(L"D:\\Bom", std::string("\xEF\xBB\xBF"
                                       "id-bom"));
    MakeFolder(L"D:\\Letters", std::string("Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80"));
    MakeFolder(L"D:\\EmptyMarker", std::string());
    MakeFolder(L"D:\\NoMarker", std::nullopt);
    // A marker-named file beside the folder instead of inside it.
    MakeFolder(L"D:\\Beside", std::nullopt);
    WriteFileBytes(L"D:\\Beside" + kMarker, "id-beside");
    MakeFolder(L"E:\\Other", std::string("id-e"));

    const IdCase cases[] = {
        {L"", L""},
        {L"D:", L"id-root"},
        {L"D:\\", L"id-root"},
        {L"D:\\Upper", L"id-upper"},
        {L"d:\\upper", L"id-upper"},
        {L"D:\\Trail\\", L"id-trail"},
        {L"D:/Trail/", L"id-trail"},
        {L"D:\\Lines", L"id-9\r\n"},
        {L"D:\\Bom", L"id-bom"},
        {L"D:\\Letters", L"Gr\x00FC\x00DF \xD83D\xDE00"},
        {L"D:\\EmptyMarker", L""},
        {L"D:\\NoMarker", L""},
        {L"D:\\Beside", L""},
        {L"D:\\Missing\\Folder", L""},
        {L"E:\\Other", L"id-e"},
        {L" D:\\Upper", L""},
    };
    ExpectIds(std::begin(cases), std::end(cases));
}

TEST(GetDriveFolderId, DrivesAToCNeverCount)
{
    const std::wstring folder = testsupport::MakeTempFolder(L"drive-c");
    ASSERT_EQ(folder.rfind(L"C:\\", 0), 0u) << testing::PrintToString(folder);
    MakeFolder(folder, std::string("id-c"));
    EXPECT_EQ(GetDriveFolderId(folder), L"");
    testsupport::RemoveTree(folder);
    EXPECT_EQ(GetDriveFolderId(L"C:\\Data"), L"");
}

TEST(GetDriveFolderId, ProbeStopsAtFirstNul)
{
    MakeFolder(L"D:\\WithNul", std::string("id-withnul"));
    CStdStr<wchar_t> path;
    path.assign(L"D:\\WithNul");
    path.push_back(L'\0');
    path.append(L"\\elsewhere");
    EXPECT_EQ(GetDriveFolderId(path), L"id-withnul");
}

TEST(GetDriveFolderId, ReaderErrorsPassThrough)
{
    // A folder in place of the marker file: it exists, but cannot be read as a file.
    CreateFolders(L"D:\\Odd\\" + kMarker);
    EXPECT_THROW(GetDriveFolderId(L"D:\\Odd"), int);
    MakeFolder(L"D:\\BadText", std::string("id\x80"));
    EXPECT_THROW(GetDriveFolderId(L"D:\\BadText"), std::range_error);
}

TEST(GetDriveFolderId, LoopbackUncPaths)
{
    WineUncShares shares;
    ASSERT_TRUE(shares.Available());
    MakeFolder(shares.Folder(L"localhost@SSL", L"DavWWWRoot\\Team\\Folder"), std::string("id-unc"));
    MakeFolder(shares.Folder(L"otherhost@SSL", L"DavWWWRoot\\Team\\Folder"), std::string("id-other"));
    MakeFolder(shares.Folder(L"localhost", L"share\\Folder"), std::string("id-plain"));

    const IdCase cases[] = {
        {L"\\\\localhost@SSL\\DavWWWRoot\\Team\\Folder", L"id-unc"},
        {L"\\\\LOCALHOST@SSL\\DavWWWRoot\\Team\\Folder", L"id-unc"},
        {L"\\\\localhost@SSL\\DavWWWRoot\\Team\\Folder\\", L"id-unc"},
        {L"\\\\localhost@SSL\\DavWWWRoot\\Team\\Missing", L""},
        {L"\\\\otherhost@SSL\\DavWWWRoot\\Team\\Folder", L""},
        {L"\\\\localhost\\share\\Folder", L""},
    };
    ExpectIds(std::begin(cases), std::end(cases));
}

// The paths whose attributes this program asks for while a ProbeRecorder exists: the
// marker paths that the lookup builds, as it hands them to the system.
std::vector<std::wstring> probedPaths;
using AttributesFunction = DWORD(WINAPI*)(LPCWSTR);
AttributesFunction originalAttributes;

DWORD WINAPI RecordingGetFileAttributesW(LPCWSTR path)
{
    probedPaths.push_back(path);
    return originalAttributes(path);
}

class ProbeRecorder {
public:
    ProbeRecorder()
    {
        probedPaths.clear();
        originalAttributes = reinterpret_cast<AttributesFunction>(testsupport::RedirectImport(
            GetModuleHandleW(nullptr), "GetFileAttributesW", reinterpret_cast<void*>(RecordingGetFileAttributesW)));
    }
    ~ProbeRecorder()
    {
        if (originalAttributes)
            testsupport::RedirectImport(GetModuleHandleW(nullptr), "GetFileAttributesW",
                                        reinterpret_cast<void*>(originalAttributes));
    }
    ProbeRecorder(const ProbeRecorder&) = delete;
    ProbeRecorder& operator=(const ProbeRecorder&) = delete;
    bool Recording() const { return originalAttributes != nullptr; }
};

TEST(GetDriveFolderId, LoopbackFileUrls)
{
    // Wine resolves file://host@x/y relative to the current folder, as the folder
    // "file:" with host@x below it: put that on D:. The ids come through that reading;
    // the marker path that each URL gives is the text the lookup builds.
    wchar_t saved[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryW(L"D:\\"));
    MakeFolder(L"D:\\file:\\localhost@dav\\Team", std::string("id-url"));
    MakeFolder(L"D:\\file:\\otherhost@dav\\Team", std::string("id-other"));

    const IdCase cases[] = {
        {L"file://localhost@dav/Team", L"id-url"}, {L"FILE://LocalHost@dav/Team/", L"id-url"},
        {L"file://localhost@dav/Missing", L""},    {L"file://otherhost@dav/Team", L""},
        {L"file:/localhost@dav/Team", L""},
    };
    const std::vector<std::wstring> probes[] = {
        {L"file://localhost@dav/Team/" + kMarker},
        {L"FILE://LocalHost@dav/Team/" + kMarker},
        {L"file://localhost@dav/Missing/" + kMarker},
        {},
        {},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(cases[i].query)));
        ProbeRecorder recorder;
        ASSERT_TRUE(recorder.Recording());
        EXPECT_EQ(GetDriveFolderId(cases[i].query), cases[i].expected);
        EXPECT_EQ(probedPaths, probes[i]);
    }
    SetCurrentDirectoryW(saved);
}

}  // namespace
