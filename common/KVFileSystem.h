// Path joining and a one-level folder walk.
#pragma once

#include "CStdStr.h"

#include <windows.h>

#include <functional>

// Appends one '\' to path unless it already ends with one (an empty path gets one too),
// then the whole of part. Changes path in place and returns it.
CStdStr<wchar_t>& AppendPath(CStdStr<wchar_t>& path, const CStdStr<wchar_t>& part);

// Called for each entry of a walk: whether it is a folder, folder + '\' + name, and the
// find record. Returns true to go on, false to end the walk.
using DirectoryVisitor =
    std::function<bool(bool isDirectory, const CStdStr<wchar_t>& fullPath, const WIN32_FIND_DATAW& data)>;

// Calls visit for every entry of folder whose name matches the wildcard pattern, in the
// order the system returns them, skipping "." and ".."; sub-folders are reported, not
// walked. S_OK once the walk has started (also when visit ended it); HRESULT_FROM_WIN32
// of the error when it cannot start. Exceptions from visit reach the caller.
HRESULT EnumerateDirectory(const CStdStr<wchar_t>& folder, const CStdStr<wchar_t>& pattern, DirectoryVisitor visit);
