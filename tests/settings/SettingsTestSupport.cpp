#include "SettingsTestSupport.h"

#include <regex>
#include <sstream>

namespace settingstest {

const wchar_t* const SettingsKeyPath = L"SOFTWARE\\Tandrel\\Tandrel Telorand";
const wchar_t* const PolicyKeyPath = L"SOFTWARE\\Policies\\Tandrel\\Tandrel Telorand";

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

}  // namespace settingstest
