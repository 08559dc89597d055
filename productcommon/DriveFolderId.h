// Folder identities on the product's drive.
#pragma once

#include "CStdStr.h"

#include <string_view>

// Name of the marker file inside every folder of the drive.
constexpr std::wstring_view DriveFolderIdFileName = L".tandrel-drive-folder-id";

// The identity of the folder at path (the marker file's text), or empty when the
// folder is not on the drive. The file reader's exceptions pass through.
CStdStr<wchar_t> GetDriveFolderId(const CStdStr<wchar_t>& path);

// The separator that goes before the marker name for a path of one of the drive's
// forms (backslash for a drive letter D to Z and for a loopback UNC path, forward
// slash for a loopback file URL), or 0 when the whole path has none of the forms.
wchar_t DrivePathSeparator(const CStdStr<wchar_t>& path);
