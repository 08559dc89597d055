// Copies of the shared texts that this source file holds (property names, repository
// type names and the pipe protocol texts), then its own constants. Built when the module
// loads; nothing reads them.

#define KV_HOLD_PROPERTY_Dovelin_RepositoryType
#define KV_HOLD_PROPERTY_Dovelin_FolderLocation
#define KV_HOLD_PROPERTY_TAVO_RemoveRepositoryOnShutdown
#define KV_HOLD_PROPERTY_XW_FollowedUserTitle
#include "PropertyNames.h"

#define KV_HOLD_REPOSITORY_TYPE_SharePoint
#define KV_HOLD_REPOSITORY_TYPE_HPRM
#include "RepositoryTypeNames.h"

#define KV_HOLD_PIPE_MARKERS_ONLY
#include "PipeMarkers.h"

#include "CStdStr.h"

// The characters that Windows does not allow in file names, then '&' and '#'.
static const CStdStr<wchar_t> FileNameCharacters(L"\\/:*?\"<>|&#");
