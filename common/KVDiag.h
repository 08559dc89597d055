// The logging set-up of the process: glog with one log file per process in the user's
// log folder, the per-module limits of diagnostic lines, the log switches, the start-up
// banner and the clean-up of old log files.
#pragma once

#include "CStdStr.h"

#include <windows.h>

#include <regex>
#include <string>
#include <vector>

class KVDiag {
public:
    KVDiag() = delete;

    // Does the set-up once per process (every later call only takes and releases the
    // set-up lock). name names the log file and the old log files; version goes into
    // the banner.
    static void Initialize(CStdStr<wchar_t> name, const char* version);

    // Ends what the set-up started, when the module is unloaded from a process that goes
    // on: the log switches off and glog shut down, its log file closed. A later
    // Initialize sets up again.
    static void Shutdown();
};

// Full path of the host process's executable, lower-cased and trimmed; set by the set-up.
extern CStdStr<wchar_t> HostExecutablePath;

// Base folder of the log folder: "TAVO.LogDir", else the user's documents folder. A
// missing folder is created (its last level only). Empty when none can be found.
CStdStr<wchar_t> GetLogDirectory();

// Verbosity level of one module limit from its parts split at '=': 1 unless there are
// exactly two parts; else the second part read as a decimal number (1 when it is only
// white space, 0 when it holds no number).
int ParseModuleLevel(const std::vector<CStdStr<wchar_t>>& parts);

// One module limit as glog gets it: the pattern in the ANSI code page and its level.
struct ModuleLimit {
    std::string pattern;
    int level;
};

// Bounds on the module limits that glog is given: its matcher backtracks at every '*',
// and it compares each new pattern with all earlier ones, under a lock that the
// diagnostic lines of every thread wait for.
const size_t MaxModuleLimitEntries = 16;
const size_t MaxModulePatternLength = 48;  // characters of the ANSI pattern
const size_t MaxModulePatternStars = 2;    // after a run of '*' is made one '*'

// The module limits of a module-limit text: its entries split at ',' (as Tokenize
// splits), each split at '=', the first part the pattern and ParseModuleLevel the level.
// A run of '*' becomes one '*', which matches the same names. An entry without a
// pattern, or whose pattern is longer or holds more '*' than the limits above, is
// skipped; entries after the first MaxModuleLimitEntries are not read.
std::vector<ModuleLimit> ModuleLimits(const CStdStr<wchar_t>& text);

// Whole-name pattern of the application's log files: name-<digits>-<digits>.<digits>.log.
std::wregex OldLogNamePattern(const CStdStr<wchar_t>& name);

// One entry of the old-log walk: deletes the file when it was last written more than
// minutes before now and its name matches namePattern. Always true: the walk goes on.
bool DeleteOldLogFile(bool isDirectory, const CStdStr<wchar_t>& fullPath, const WIN32_FIND_DATAW& data,
                      const FILETIME& now, DWORD minutes, const std::wregex& namePattern);
