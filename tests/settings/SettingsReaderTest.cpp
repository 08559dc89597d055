// Lookups through the four sources, with all four keys present when the reader is built.
#include "KVSetting.h"
#include "SettingsTestSupport.h"
#include "TestLogging.h"
#include "TestRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace settingstest;
using testsupport::LogMark;
using testsupport::LogTextSince;
using testsupport::RegistryKeyExists;
// The logging set-up would build the settings reader: these tests build it themselves.
using testsupport::StartLoggingWithoutSettings;
using testsupport::TestRegistryKey;

namespace {

using Bytes = std::vector<BYTE>;

Bytes DwordBytes(DWORD value)
{
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

Bytes QwordBytes(unsigned long long value)
{
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// Wide text as stored, with the terminating NUL unless told otherwise.
Bytes TextBytes(const std::wstring& text, bool terminated = true)
{
    const size_t count = text.size() + (terminated ? 1 : 0);
    Bytes bytes(count * sizeof(wchar_t));
    if (count)
        std::memcpy(bytes.data(), text.c_str(), bytes.size());
    return bytes;
}

struct Stored {
    int source;  // 0 user policy, 1 machine policy, 2 user settings, 3 machine settings
    DWORD type;
    Bytes data;
};

class SettingsReader : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        namesPresent_ = RegistryKeyExists(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TAVO");
        keys_[0] = new TestRegistryKey(HKEY_CURRENT_USER, kPolicyKey);
        keys_[1] = new TestRegistryKey(HKEY_LOCAL_MACHINE, kPolicyKey);
        keys_[2] = new TestRegistryKey(HKEY_CURRENT_USER, kSettingsKey);
        keys_[3] = new TestRegistryKey(HKEY_LOCAL_MACHINE, kSettingsKey);
        StartLoggingWithoutSettings(true, true);
        const size_t mark = LogMark();
        KVSetting::GetInstance();
        *constructionLog_ = LogTextSince(mark);
    }

    static void TearDownTestSuite()
    {
        for (TestRegistryKey*& key : keys_) {
            delete key;
            key = nullptr;
        }
    }

    void SetUp() override
    {
        ASSERT_FALSE(namesPresent_) << "HKLM\\SOFTWARE\\TAVO exists: the default key paths are not in use";
        StartLoggingWithoutSettings(true, true);
    }

    void TearDown() override
    {
        for (const auto& value : values_)
            keys_[value.first]->DeleteValue(value.second);
    }

    void Store(const std::wstring& name, const Stored& stored)
    {
        keys_[stored.source]->SetValue(name, stored.type, stored.data.data(), static_cast<DWORD>(stored.data.size()));
        values_.emplace_back(stored.source, name);
    }

    static TestRegistryKey* keys_[4];
    static bool namesPresent_;
    static std::string* constructionLog_;
    std::vector<std::pair<int, std::wstring>> values_;
};

TestRegistryKey* SettingsReader::keys_[4];
bool SettingsReader::namesPresent_;
std::string* SettingsReader::constructionLog_ = new std::string;

TEST_F(SettingsReader, ConstructionWithAllKeysPresentWritesNothing)
{
    EXPECT_EQ(std::vector<std::string>(), LogLines(*constructionLog_));
}

TEST_F(SettingsReader, DwordLookupTakesTheFirstUsableSource)
{
    struct Case {
        const char* what;
        std::wstring name;
        std::vector<Stored> stored;
        DWORD value;
        int source;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // clang-format off
        {"user policy before machine settings", L"TAVO.Test.D1",
         {{0, REG_DWORD, DwordBytes(11)}, {3, REG_DWORD, DwordBytes(44)}}, 11, 0, {}},
        {"machine policy before user settings", L"TAVO.Test.D2",
         {{1, REG_DWORD, DwordBytes(22)}, {2, REG_DWORD, DwordBytes(33)}}, 22, 1, {}},
        {"user settings", L"TAVO.Test.D3", {{2, REG_DWORD, DwordBytes(33)}}, 33, 2, {}},
        {"machine settings", L"TAVO.Test.D4", {{3, REG_DWORD, DwordBytes(0xFFFFFFFF)}}, 0xFFFFFFFF, 3, {}},
        {"missing everywhere", L"TAVO.Test.D5", {}, 7, 4, {}},
        {"REG_SZ in user policy, REG_DWORD in machine policy", L"TAVO.Test.D6",
         {{0, REG_SZ, TextBytes(L"1")}, {1, REG_DWORD, DwordBytes(5)}}, 5, 1,
         {"E KVSetting.cpp: Failed to read dword registry key invalid type 1",
          "E KVSetting.cpp: Error retrieving key: TAVO.Test.D6 from: 0 error: 0"}},
        {"REG_QWORD is too long for the 4-byte query", L"TAVO.Test.D7",
         {{2, REG_QWORD, QwordBytes(9)}, {3, REG_DWORD, DwordBytes(6)}}, 6, 3,
         {"E KVSetting.cpp: Error retrieving key: TAVO.Test.D7 from: 2 error: 234"}},
        {"4-byte REG_BINARY in every source", L"TAVO.Test.D8",
         {{0, REG_BINARY, DwordBytes(1)}, {3, REG_BINARY, DwordBytes(1)}}, 8, 4,
         {"E KVSetting.cpp: Failed to read dword registry key invalid type 3",
          "E KVSetting.cpp: Error retrieving key: TAVO.Test.D8 from: 0 error: 0",
          "E KVSetting.cpp: Failed to read dword registry key invalid type 3",
          "E KVSetting.cpp: Error retrieving key: TAVO.Test.D8 from: 3 error: 0"}},
        {"a name outside the ANSI code page goes into the line as UTF-8", L"TAVO.Test.\x8a2d\x5b9a",
         {{1, REG_QWORD, QwordBytes(1)}}, 0, 4,
         {"E KVSetting.cpp: Error retrieving key: TAVO.Test.\xe8\xa8\xad\xe5\xae\x9a from: 1 error: 234"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Stored& stored : c.stored)
            Store(c.name, stored);
        const DWORD defaultValue = c.source == 4 ? c.value : 12345;
        const size_t mark = LogMark();
        const DwordConfigDetails details = KVSetting::GetInstance()->GetUserDwordConfigDetails(c.name, defaultValue);
        EXPECT_EQ(c.lines, LogLines(LogTextSince(mark)));
        EXPECT_EQ(c.value, details.value);
        EXPECT_EQ(c.source, details.source);
        EXPECT_EQ(c.value, KVSetting::GetInstance()->GetUserDword(c.name, defaultValue));
    }
}

TEST_F(SettingsReader, StringLookupReadsEveryStringTypeWhole)
{
    wchar_t temp[MAX_PATH] = {};
    ASSERT_NE(0u, GetEnvironmentVariableW(L"TEMP", temp, MAX_PATH));
    const std::wstring x129(129, L'x');  // with its NUL exactly the first query's 260 bytes
    const std::wstring y130(130, L'y');
    const std::wstring z300(300, L'z');
    const std::wstring longExpand = L"%TEMP%\\" + std::wstring(200, L'e');

    struct Case {
        const char* what;
        std::wstring name;
        std::vector<Stored> stored;
        std::wstring defaultValue;
        std::wstring value;
        int source;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // clang-format off
        {"REG_SZ in user policy before machine settings", L"TAVO.Test.S1",
         {{0, REG_SZ, TextBytes(L"first")}, {3, REG_SZ, TextBytes(L"last")}}, L"def", L"first", 0, {}},
        {"REG_EXPAND_SZ expands the environment", L"TAVO.Test.S2",
         {{1, REG_EXPAND_SZ, TextBytes(L"%TEMP%\\sub")}}, L"", std::wstring(temp) + L"\\sub", 1, {}},
        {"an undefined variable stays as written", L"TAVO.Test.S3",
         {{2, REG_EXPAND_SZ, TextBytes(L"%TAVO_TEST_UNDEFINED%\\a")}}, L"", L"%TAVO_TEST_UNDEFINED%\\a", 2, {}},
        {"REG_MULTI_SZ gives its first string", L"TAVO.Test.S4",
         {{3, REG_MULTI_SZ, TextBytes(std::wstring(L"one\0two\0", 8))}}, L"", L"one", 3, {}},
        {"129 characters fit the first query", L"TAVO.Test.S5", {{0, REG_SZ, TextBytes(x129)}}, L"", x129, 0, {}},
        {"130 characters take the second query", L"TAVO.Test.S6", {{0, REG_SZ, TextBytes(y130)}}, L"", y130, 0, {}},
        {"300 characters are read whole", L"TAVO.Test.S7", {{1, REG_SZ, TextBytes(z300)}}, L"", z300, 1, {}},
        {"a long REG_EXPAND_SZ is expanded after the second query", L"TAVO.Test.S8",
         {{2, REG_EXPAND_SZ, TextBytes(longExpand)}}, L"", std::wstring(temp) + L"\\" + std::wstring(200, L'e'), 2,
         {}},
        {"a stored text without its NUL", L"TAVO.Test.S9", {{3, REG_SZ, TextBytes(L"bare", false)}}, L"", L"bare", 3,
         {}},
        {"an empty REG_SZ in user settings is found", L"TAVO.Test.S10",
         {{2, REG_SZ, TextBytes(L"")}, {3, REG_SZ, TextBytes(L"machine")}}, L"def", L"", 2, {}},
        {"REG_DWORD is logged and the search goes on", L"TAVO.Test.S11",
         {{0, REG_DWORD, DwordBytes(1)}, {3, REG_SZ, TextBytes(L"text")}}, L"", L"text", 3,
         {"E KVSetting.h: Failed to read string registry key with name 'TAVO.Test.S11' invalid type 4"}},
        {"a long value of another type fails after the second query", L"TAVO.Test.S12",
         {{1, REG_BINARY, Bytes(300, 0x41)}}, L"def", L"def", 4,
         {"E KVSetting.h: Failed to read string registry key invalid type 3"}},
        {"missing everywhere gives the default up to its NUL", L"TAVO.Test.S13", {}, std::wstring(L"de\0f", 4), L"de",
         4, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Stored& stored : c.stored)
            Store(c.name, stored);
        const size_t mark = LogMark();
        const StringConfigDetails details =
            KVSetting::GetInstance()->GetUserStringConfigDetails(c.name, CStdStr<wchar_t>(c.defaultValue));
        EXPECT_EQ(c.lines, LogLines(LogTextSince(mark)));
        EXPECT_EQ(c.value, details.value);
        EXPECT_EQ(c.source, details.source);
        EXPECT_EQ(c.value, KVSetting::GetInstance()->GetUserString(c.name, CStdStr<wchar_t>(c.defaultValue)));
    }
}

TEST_F(SettingsReader, DeletedKeyIsReopenedAtEveryLookupUntilItIsBack)
{
    KVSetting& reader = *KVSetting::GetInstance();
    TestRegistryKey& machine = *keys_[3];
    const CStdStr<wchar_t> name(L"TAVO.Test.Deleted");
    auto lookupLines = [&](auto lookup) {
        const size_t mark = LogMark();
        lookup();
        return LogLines(LogTextSince(mark));
    };
    using Lines = std::vector<std::string>;
    const Lines dwordMissing = {"W KVSetting.cpp: GetUserDwordConfigDetails Key Deleted source: 3",
                                "E KVSetting.cpp: Failed to reopen key 2"};
    const Lines stringMissing = {"W KVSetting.cpp: GetUserStringConfigDetails Key Deleted source: 3",
                                 "E KVSetting.cpp: Failed to reopen key 2"};

    machine.DeleteKey();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        DwordConfigDetails dword{};
        EXPECT_EQ(dwordMissing, lookupLines([&] { dword = reader.GetUserDwordConfigDetails(name, 42); }));
        EXPECT_EQ(42u, dword.value);
        EXPECT_EQ(4, dword.source);
        CStdStr<wchar_t> text;
        EXPECT_EQ(stringMissing, lookupLines([&] { text = reader.GetUserString(name, L"fallback"); }));
        EXPECT_EQ(L"fallback", text);
    }

    // Created again under the same path: reopened once, then read as usual.
    machine.Recreate();
    machine.SetDword(name, 5);
    DwordConfigDetails dword{};
    EXPECT_EQ(Lines{"W KVSetting.cpp: GetUserDwordConfigDetails Key Deleted source: 3"},
              lookupLines([&] { dword = reader.GetUserDwordConfigDetails(name, 42); }));
    EXPECT_EQ(5u, dword.value);
    EXPECT_EQ(3, dword.source);
    EXPECT_EQ(Lines{}, lookupLines([&] { dword = reader.GetUserDwordConfigDetails(name, 42); }));
    EXPECT_EQ(5u, dword.value);

    machine.DeleteKey();
    machine.Recreate();
    machine.SetString(name, L"back");
    StringConfigDetails details(CStdStr<wchar_t>(), -1);
    EXPECT_EQ(Lines{"W KVSetting.cpp: GetUserStringConfigDetails Key Deleted source: 3"},
              lookupLines([&] { details = reader.GetUserStringConfigDetails(name, L"fallback"); }));
    EXPECT_EQ(L"back", details.value);
    EXPECT_EQ(3, details.source);
    machine.DeleteValue(name);
}

TEST_F(SettingsReader, ConcurrentLookupsReopenADeletedKeyOnce)
{
    KVSetting& reader = *KVSetting::GetInstance();
    TestRegistryKey& machine = *keys_[3];
    const CStdStr<wchar_t> name(L"TAVO.Test.Shared");
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        machine.DeleteKey();
        machine.Recreate();
        machine.SetDword(name, 5);
        const size_t mark = LogMark();
        std::vector<DwordConfigDetails> results(16, DwordConfigDetails{0, -1});
        std::vector<std::thread> threads;
        const HANDLE start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        for (DwordConfigDetails& result : results)
            threads.emplace_back([&reader, &name, &result, start] {
                WaitForSingleObject(start, INFINITE);
                result = reader.GetUserDwordConfigDetails(name, 42);
            });
        SetEvent(start);
        for (std::thread& thread : threads)
            thread.join();
        CloseHandle(start);
        for (const DwordConfigDetails& result : results) {
            EXPECT_EQ(5u, result.value);
            EXPECT_EQ(3, result.source);
        }
        // One lookup meets the deleted key and reopens it; the others use the new handle.
        EXPECT_EQ(std::vector<std::string>{"W KVSetting.cpp: GetUserDwordConfigDetails Key Deleted source: 3"},
                  LogLines(LogTextSince(mark)));
    }
    machine.DeleteValue(name);
}

TEST_F(SettingsReader, WithTheSwitchesOffNothingIsWrittenWhateverFails)
{
    Store(L"TAVO.Test.Quiet", {0, REG_QWORD, QwordBytes(1)});
    Store(L"TAVO.Test.Quiet", {1, REG_DWORD, DwordBytes(3)});
    Store(L"TAVO.Test.Quiet", {2, REG_BINARY, Bytes(300, 1)});
    Store(L"TAVO.Test.Quiet", {3, REG_SZ, TextBytes(L"text")});
    StartLoggingWithoutSettings(false, false);
    const size_t mark = LogMark();
    KVSetting& reader = *KVSetting::GetInstance();
    const DwordConfigDetails dword = reader.GetUserDwordConfigDetails(L"TAVO.Test.Quiet", 0);
    const StringConfigDetails text = reader.GetUserStringConfigDetails(L"TAVO.Test.Quiet", L"");
    keys_[3]->DeleteKey();
    const DwordConfigDetails deleted = reader.GetUserDwordConfigDetails(L"TAVO.Test.Quiet.Deleted", 9);
    keys_[3]->Recreate();
    const std::string log = LogTextSince(mark);
    StartLoggingWithoutSettings(true, true);

    EXPECT_EQ("", log);
    EXPECT_EQ(3u, dword.value);
    EXPECT_EQ(1, dword.source);
    EXPECT_EQ(L"text", text.value);
    EXPECT_EQ(3, text.source);
    EXPECT_EQ(9u, deleted.value);
    EXPECT_EQ(4, deleted.source);
    // The machine settings key was recreated: the next lookup reopens it.
    reader.GetUserDwordConfigDetails(L"TAVO.Test.Quiet.Deleted", 9);
}

}  // namespace
