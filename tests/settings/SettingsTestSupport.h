// Shared pieces of the settings tests.
#pragma once

#include <string>
#include <vector>

namespace settingstest {

// Key paths with the default company and product names.
extern const wchar_t* const SettingsKeyPath;
extern const wchar_t* const PolicyKeyPath;

// Log lines reduced to severity, file and text ("E KVSetting.cpp: text"), in order.
std::vector<std::string> LogLines(const std::string& log);

}  // namespace settingstest
