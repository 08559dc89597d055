// Copies of the shared texts that this source file holds (property names, repository
// type names and the pipe protocol texts). Built when the module loads; nothing reads
// them.

#define KV_HOLD_PROPERTY_XW_FollowedUserTitle
#define KV_HOLD_PROPERTY_TAVO_InterimVersionData
#define KV_HOLD_PROPERTY_Dovelin_MessageIsUnchanged
#define KV_HOLD_PROPERTY_TAVO_HiddenFolder
#define KV_HOLD_PROPERTY_TAVO_ExpiredFolder
#define KV_HOLD_PROPERTY_TAVO_TemporaryRepository
#define KV_HOLD_PROPERTY_TAVO_LastFullSyncDateTime
#include "PropertyNames.h"

#define KV_HOLD_REPOSITORY_TYPE_SharePoint
#define KV_HOLD_REPOSITORY_TYPE_HPRM
#include "RepositoryTypeNames.h"

#define KV_HOLD_PIPE_MARKERS_ONLY
#include "PipeMarkers.h"
