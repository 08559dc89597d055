#include "SettingsTestSupport.h"

#include "TestLogging.h"

namespace settingstest {

std::vector<std::string> LogLines(const std::string& log)
{
    std::vector<std::string> lines;
    for (const testsupport::LogLine& line : testsupport::ParseLogLines(log)) {
        if (line.severity)
            lines.push_back(line.severity + (" " + line.file + ": " + line.text));
        else if (!line.text.empty())
            lines.push_back("? " + line.text);
    }
    return lines;
}

}  // namespace settingstest
