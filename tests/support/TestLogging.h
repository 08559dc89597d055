// Test-only logging start: glog with one INFO log file in a fresh folder, no year
// in the line prefix, flushed after every line, and the log switches set as asked.
#pragma once

#include <string>

namespace testsupport {

// Starts glog once per process (later calls only set the switches). Returns the log folder.
std::wstring StartTestLogging(bool error = true, bool diag = true);

// Everything written to the log file so far (flushes glog first).
std::string LogText();

// Byte offset of the end of the log so far: LogTextSince(mark) returns only newer lines.
size_t LogMark();
std::string LogTextSince(size_t mark);

}  // namespace testsupport
