// The company and product names and the keys are read once per process when the reader
// is built, so each case runs in a child process of this executable.
#include "KVSetting.h"
#include "SettingsTestSupport.h"
#include "TestChildProcess.h"
#include "TestLogging.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace settingstest;
using testsupport::FirstMissingPart;
using testsupport::RegistryKeyExists;
// The logging set-up would build the settings reader: these tests build it themselves.
using testsupport::StartLoggingWithoutSettings;
using testsupport::TestRegistryKey;

namespace {

const wchar_t* const ChildResultVariable = L"TAVO_SETTINGS_CHILD_RESULT";
const wchar_t* const ProbeName = L"TAVO.Test.Probe";

// Runs this executable's child case; returns its result file's text ("" when it failed).
std::string RunChild(const std::wstring& resultFile, std::string& failure)
{
    const testsupport::ChildRun run =
        testsupport::RunTestChild({"DISABLED_SettingsChild.Run"}, {{ChildResultVariable, resultFile}});
    const ::testing::AssertionResult passed = testsupport::ChildPassed(run);
    if (!passed)
        failure = passed.message();
    return testsupport::ReadFileBytesOrEmpty(resultFile);
}

}  // namespace

// The child's half: builds the reader with logging on, looks up the probe and writes
// "<value> <source>" and the log lines into the result file.
TEST(DISABLED_SettingsChild, Run)
{
    const std::wstring resultFile = testsupport::EnvironmentValue(ChildResultVariable);
    ASSERT_NE(resultFile, L"") << "runs only as a child of the construction tests";
    StartLoggingWithoutSettings(true, true);
    const size_t mark = testsupport::LogMark();
    const DwordConfigDetails details = KVSetting::GetInstance()->GetUserDwordConfigDetails(ProbeName, 99);
    std::string result = std::to_string(details.value) + " " + std::to_string(details.source) + "\n";
    for (const std::string& line : LogLines(testsupport::LogTextSince(mark)))
        result += line + "\n";
    testsupport::WriteFileBytes(resultFile, result);
}

TEST(SettingsConstruction, NamesKeysAndLinesAtConstruction)
{
    ASSERT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TAVO"));
    const std::wstring c259(259, L'C');
    const std::wstring c260(260, L'C');
    const std::string missingPolicies =
        "W KVSetting.cpp: Failed to get machine policy settings keys\n"
        "W KVSetting.cpp: Failed to get user policy settings keys\n";
    const std::string missingKeys = "E KVSetting.cpp: Failed to get machine settings keys\n" + missingPolicies;
    struct Case {
        const char* what;
        bool companyPresent;
        std::wstring company;
        bool productPresent;
        std::wstring product;
        bool defaultKeys;    // the probe stored in the keys of the default names
        std::wstring named;  // the keys of the stored names, when they can exist
        std::string result;
        std::wstring userKeyCreated;  // HKCU key that the reader must have made
        bool onlyUserKeyMade;         // the default policy and machine keys stay missing
    };
    const Case cases[] = {
        {"no names, no keys: defaults, the user settings key is created", false, L"", false, L"", false, L"",
         "99 4\n" + missingKeys, kSettingsKey, true},
        {"both names read", true, L"Acme", true, L"Widget", true, L"Acme\\Widget", "8 3\n" + missingPolicies,
         L"SOFTWARE\\Acme\\Widget", false},
        {"company without product: both defaults", true, L"Acme", false, L"", true, L"Acme\\Tandrel Telorand",
         "7 3\n" + missingPolicies, kSettingsKey, false},
        {"product without company: both defaults", false, L"", true, L"Widget", true, L"Tandrel\\Widget",
         "7 3\n" + missingPolicies, kSettingsKey, false},
        {"a company of 260 characters does not fit: both defaults", true, c260, true, L"Widget", true, L"",
         "7 3\n" + missingPolicies, kSettingsKey, false},
        {"a company of 259 characters is read", true, c259, true, L"Widget", true, L"",
         "99 4\n" + missingKeys + "E KVSetting.cpp: Failed to get user settings keys\n", L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring userKeyMissing =
            c.userKeyCreated.empty() ? std::wstring() : FirstMissingPart(HKEY_CURRENT_USER, c.userKeyCreated);
        std::unique_ptr<TestRegistryKey> names;
        if (c.companyPresent || c.productPresent) {
            names.reset(new TestRegistryKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TAVO"));
            if (c.companyPresent)
                names->SetString(L"Company", c.company);
            if (c.productPresent)
                names->SetString(L"ProductName", c.product);
        }
        std::vector<std::unique_ptr<TestRegistryKey>> keys;
        if (c.defaultKeys) {
            keys.emplace_back(new TestRegistryKey(HKEY_LOCAL_MACHINE, kSettingsKey));
            keys.back()->SetDword(ProbeName, 7);
        }
        if (!c.named.empty()) {
            keys.emplace_back(new TestRegistryKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\" + c.named));
            keys.back()->SetDword(ProbeName, 8);
        }

        const std::wstring folder = testsupport::MakeTempFolder(L"settingschild");
        std::string failure;
        const std::string result = RunChild(folder + L"\\result.txt", failure);
        testsupport::RemoveTree(folder);
        EXPECT_EQ("", failure);
        EXPECT_EQ(c.result, result);

        if (!c.userKeyCreated.empty()) {
            EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, c.userKeyCreated));
            if (!userKeyMissing.empty())
                RegDeleteTreeW(HKEY_CURRENT_USER, userKeyMissing.c_str());
        }
        if (c.onlyUserKeyMade) {
            EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kPolicyKey));
            EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, kPolicyKey));
            EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, kSettingsKey));
        }
    }
}
