// Logging for tests through the real logging set-up: the first call points "TAVO.LogDir"
// at a fresh folder, turns "TAVO.Log.Error" and "TAVO.Log.Diag" on, runs
// KVDiag::Initialize and takes the settings away again; then the switches are set as
// asked. The set-up builds the settings reader, so tests that must build the reader
// themselves start logging after that.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Starts logging once per process (later calls only set the switches). Returns the
// base folder; the log file lies in its "TAVO Logs" folder.
std::wstring StartTestLogging(bool error = true, bool diag = true);

// For tests that must build the settings reader themselves (its construction lines
// included): glog started as the set-up starts it (one INFO file, no year in the line
// prefix, every line flushed, FLAGS_v 1) without reading any setting. Its first call
// writes one INFO line so that the log file exists before any mark is taken.
std::wstring StartLoggingWithoutSettings(bool error = true, bool diag = true);

// Everything written to the log file so far (flushes glog first).
std::string LogText();

// Byte offset of the end of the log so far: LogTextSince(mark) returns only newer lines.
size_t LogMark();
std::string LogTextSince(size_t mark);

// One line of log text: a glog line's severity letter ('I', 'W' or 'E'), source file
// base name and message without the line end, or, for a line of any other form
// (severity 0), the line as it stands without its LF.
struct LogLine {
    char severity = 0;
    std::string file;
    std::string text;
};
std::vector<LogLine> ParseLogLines(const std::string& log);

}  // namespace testsupport
