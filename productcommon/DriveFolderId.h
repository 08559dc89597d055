// Folder identities on the product's drive.
#pragma once

#include "CStdStr.h"

// Name of the marker file inside every folder of the drive.
constexpr wchar_t DriveFolderIdFileName[] = L".tandrel-drive-folder-id";

// The identity of the folder at path (the marker file's text), or empty when the
// folder is not on the drive. The file reader's exceptions pass through.
CStdStr<wchar_t> GetDriveFolderId(const CStdStr<wchar_t>& path);
