// Shared pieces of the settings tests.
#pragma once

#include "SettingsKeys.h"

#include <string>
#include <vector>

namespace settingstest {

// Key paths with the default company and product names.
using testsupport::kPolicyKey;
using testsupport::kSettingsKey;

// Log lines reduced to severity, file and text ("E KVSetting.cpp: text"), in order.
std::vector<std::string> LogLines(const std::string& log);

}  // namespace settingstest
