#include "ResourceTestSupport.h"

#include "SettingsKeys.h"
#include "TestLogging.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <memory>

namespace resourcetest {

namespace {

using testsupport::kSettingsKey;

// Made by the first change after a restore; RestoreUserSettings ends it.
std::unique_ptr<testsupport::RegistryGuard> g_guard;

testsupport::RegistryGuard& Guard()
{
    if (!g_guard) {
        g_guard.reset(new testsupport::RegistryGuard);
        g_guard->TrackKey(HKEY_CURRENT_USER, kSettingsKey);
    }
    return *g_guard;
}

}  // namespace

std::wstring FixturePath(const std::wstring& name)
{
    return testsupport::ExecutableFolder() + L"fixtures\\fixture-" + name + L".dll";
}

HMODULE LoadFixture(const std::wstring& name)
{
    return LoadLibraryExW(FixturePath(name).c_str(), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

void SetUserString(const std::wstring& name, const std::wstring& value)
{
    Guard().SetString(HKEY_CURRENT_USER, kSettingsKey, name, value);
}

void RemoveUserValue(const std::wstring& name)
{
    Guard().DeleteValue(HKEY_CURRENT_USER, kSettingsKey, name);
}

void RestoreUserSettings()
{
    g_guard.reset();
}

std::vector<std::string> LinesOf(const std::string& logText, const std::string& file)
{
    std::vector<std::string> lines;
    for (const testsupport::LogLine& line : testsupport::ParseLogLines(logText)) {
        if (line.severity && line.file == file)
            lines.push_back(line.severity + (":" + line.text));
    }
    return lines;
}

}  // namespace resourcetest
