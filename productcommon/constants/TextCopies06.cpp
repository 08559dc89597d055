// Copies of the shared texts that this source file holds (property names, repository
// type names and the pipe protocol texts). Built when the module loads; nothing reads
// them.

#define KV_HOLD_PROPERTY_Dovelin_RepositoryType
#define KV_HOLD_PROPERTY_XW_FollowedUserTitle
#define KV_HOLD_PROPERTY_TAVO_NoContentJustProperties
#define KV_HOLD_PROPERTY_TAVO_HeaderDownloadType
#include "PropertyNames.h"

#define KV_HOLD_REPOSITORY_TYPE_SharePoint
#define KV_HOLD_REPOSITORY_TYPE_WorkSite
#define KV_HOLD_REPOSITORY_TYPE_Trim
#define KV_HOLD_REPOSITORY_TYPE_FileShare
#define KV_HOLD_REPOSITORY_TYPE_HighQ
#define KV_HOLD_REPOSITORY_TYPE_Meridio
#define KV_HOLD_REPOSITORY_TYPE_HPRM
#define KV_HOLD_REPOSITORY_TYPE_OpenText
#define KV_HOLD_REPOSITORY_TYPE_MFiles
#define KV_HOLD_REPOSITORY_TYPE_NetDocuments
#define KV_HOLD_REPOSITORY_TYPE_eDOCS
#define KV_HOLD_REPOSITORY_TYPE_Box
#include "RepositoryTypeNames.h"

#define KV_HOLD_PIPE_MARKERS_ONLY
#include "PipeMarkers.h"
