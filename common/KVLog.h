// Log switches, the error and diagnostic line forms, and wide text in log lines.
#pragma once

#include <glog/logging.h>

#include <cstddef>
#include <ostream>
#include <string>

extern bool ErrorLoggingEnabled;
extern bool DiagLoggingEnabled;
extern bool PerfLoggingEnabled;

// Writes wide text into a narrow log stream as UTF-8; text that is not well-formed
// UTF-16 goes in as "utf8_log_failed: " and its ANSI form.
std::ostream& WriteWideToLog(std::ostream& log, const wchar_t* text, size_t length);
std::ostream& operator<<(std::ostream& log, const std::wstring& text);
std::ostream& operator<<(std::ostream& log, const wchar_t* text);

// An ERROR line, written only while the error switch is on. With the switch off
// nothing of the statement is evaluated.
#define KV_LOG_ERROR KV_LOG_ERROR_AT(__FILE__, __LINE__)

// Each statement form stays on one line of its own.
// clang-format off
// An error line reported at a position the caller names (the exception boundary).
#define KV_LOG_ERROR_AT(file, line) \
    if (!ErrorLoggingEnabled) {} else google::LogMessage((file), (line), google::GLOG_ERROR).stream()

// A diagnostic line: WARNING severity, written only while the diagnostic switch is
// on and verbosity 1 is enabled for this source module. The switch is tested first.
#define KV_LOG_DIAG \
    if (!DiagLoggingEnabled || !VLOG_IS_ON(1)) {} else google::LogMessage(__FILE__, __LINE__, google::GLOG_WARNING).stream()
// clang-format on
