#include "SettingsTestSupport.h"

#include "KVLog.h"
#include "TestLogging.h"

#include <codecvt>
#include <locale>
#include <regex>
#include <sstream>

namespace settingstest {

const wchar_t* const SettingsKeyPath = L"SOFTWARE\\Tandrel\\Tandrel Telorand";
const wchar_t* const PolicyKeyPath = L"SOFTWARE\\Policies\\Tandrel\\Tandrel Telorand";

void StartLogging(bool error, bool diag)
{
    static bool started = false;
    // The logging set-up would build the settings reader: these tests build it themselves.
    testsupport::StartLoggingWithoutSettings(error, diag);
    if (!started)
        google::LogMessage(__FILE__, __LINE__, google::GLOG_INFO).stream() << "settings tests start";
    started = true;
}

std::vector<std::string> LogLines(const std::string& log)
{
    static const std::regex line(R"(([IWE])\d{4} \d\d:\d\d:\d\d\.\d{6} +\d+ ([^:]+):\d+\] (.*)\r?)");
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string text;
    std::smatch match;
    while (std::getline(in, text)) {
        if (std::regex_match(text, match, line))
            lines.push_back(match[1].str() + " " + match[2].str() + ": " + match[3].str());
        else if (!text.empty())
            lines.push_back("? " + text);
    }
    return lines;
}

std::string Utf8(const std::wstring& text)
{
    return std::wstring_convert<std::codecvt_utf8_utf16<wchar_t>>().to_bytes(text);
}

}  // namespace settingstest
