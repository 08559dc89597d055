// Whole-file reading: a file's bytes, or its text read as UTF-8.
#pragma once

#include "CStdStr.h"

#include <vector>

// The whole file at path (its text up to the first NUL), opened for reading with
// nothing denied to other handles (they may read, write, rename and delete it). Throws
// the C runtime's errno (an int) when the file cannot be opened: ENOENT (2) for a
// missing file, EACCES (13) for one that may not be read; EIO (5) when the read yields
// fewer bytes than the file's size.
std::vector<char> ReadFileBytes(const CStdStr<wchar_t>& path);

// The whole file as UTF-8 text without a leading EF BB BF, up to the first NUL.
// Throws what ReadFileBytes throws, and std::range_error on invalid UTF-8.
CStdStr<wchar_t> ReadUtf8TextFile(const CStdStr<wchar_t>& path);
