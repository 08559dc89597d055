// The shell's view: the DLL registered with regsvr32, the copy hook created through
// COM by its class id, CopyCallback with real drive folders (mapped D:) and the real
// test sync host; the resource libraries found through "InstallDir".
#include <gtest/gtest.h>

#include "DllTestSupport.h"
#include "SyncHostTestSupport.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlguid.h>

#include <memory>

#include "TAVOWinHook_i.h"

using namespace dlltest;

namespace {

class CopyHookThroughCom : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        settings = new DllUserSettings(L"dll-com-log");
        // Set before the DLL loads: "InstallDir" is read once, at process attach.
        settings->key().SetString(L"InstallDir", OutFolder());
        registration = new RegistrationGuard();
        registered = Regsvr32(L"") == 0;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        WriteDriveFolders();
    }
    static void TearDownTestSuite()
    {
        CoUninitialize();  // frees the DLL before it is unregistered
        delete registration;
        delete settings;
    }

    void SetUp() override { ASSERT_TRUE(registered); }

    // Created as the shell creates it: by class id, apartment-threaded, in process.
    static UINT Call(UINT operation, const wchar_t* source, const wchar_t* destination)
    {
        ICopyHookW* hook = nullptr;
        HRESULT hr = CoCreateInstance(CLSID_KVCopyHookHandler, nullptr, CLSCTX_INPROC_SERVER, IID_IShellCopyHookW,
                                      reinterpret_cast<void**>(&hook));
        EXPECT_EQ(hr, S_OK);
        if (FAILED(hr))
            return 0;
        const UINT answer = hook->CopyCallback(nullptr, operation, 0, source, FILE_ATTRIBUTE_DIRECTORY, destination,
                                               FILE_ATTRIBUTE_DIRECTORY);
        hook->Release();
        return answer;
    }

    static std::string LogText() { return settings->LogText(); }

    static DllUserSettings* settings;
    static RegistrationGuard* registration;
    static bool registered;
};

DllUserSettings* CopyHookThroughCom::settings = nullptr;
RegistrationGuard* CopyHookThroughCom::registration = nullptr;
bool CopyHookThroughCom::registered = false;

TEST_F(CopyHookThroughCom, HandsDriveCopiesAndDeletesToTheHost)
{
    const struct {
        const char* name;
        UINT operation;
        const wchar_t* source;
        const wchar_t* destination;
        UINT answer;
        const char* request;  // the fields the host records, or null for no request
    } cases[] = {
        {"copy between drive folders", FO_COPY, L"D:\\Projects", L"D:\\Archive\\Projects", IDNO,
         "first=\"folder-projects\" second=\"folder-archive\" operation=\"0\""},
        {"delete of a drive folder", FO_DELETE, L"D:\\Projects", L"", IDNO,
         "first=\"folder-projects\" second=\"\" operation=\"5\""},
        {"move between drive folders", FO_MOVE, L"D:\\Projects", L"D:\\Archive\\Projects", IDYES, nullptr},
        {"rename of a drive folder", FO_RENAME, L"D:\\Projects", L"D:\\Renamed", IDYES, nullptr},
        {"copy out of the drive", FO_COPY, L"D:\\Projects", L"C:\\Projects", IDYES, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::SyncHostProcess host;
        ASSERT_TRUE(host.Started());
        EXPECT_EQ(Call(c.operation, c.source, c.destination), c.answer);
        host.Stop();
        const auto requests = host.Requests();
        ASSERT_EQ(requests.size(), c.request ? 1u : 0u);
        if (c.request) {
            EXPECT_NE(requests[0].line.find(c.request), std::string::npos) << requests[0].line;
        }
    }
}

TEST_F(CopyHookThroughCom, HostDownLetsTheShellGoAheadAndLogsTheError)
{
    EXPECT_EQ(Call(FO_COPY, L"D:\\Projects", L"D:\\Archive\\Projects"), static_cast<UINT>(IDYES));
    const std::string log = LogText();
    // The open failure text of the common resource library, its brand placeholder replaced
    // from the brand library: both found through "InstallDir" at process attach.
    EXPECT_NE(log.find("CopyCallback err Could not connect to "), std::string::npos) << log;
    EXPECT_NE(log.find("Make sure that Tandrel Telorand is running, then try again. - returning allow"),
              std::string::npos)
        << log;
}

}  // namespace
