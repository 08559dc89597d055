// Copies of the shared texts that this source file holds (property names, repository
// type names and the pipe protocol texts). Built when the module loads; nothing reads
// them.

#define KV_HOLD_PROPERTY_XW_FollowedUserTitle
#include "PropertyNames.h"

#define KV_HOLD_REPOSITORY_TYPE_SharePoint
#define KV_HOLD_REPOSITORY_TYPE_HPRM
#include "RepositoryTypeNames.h"

#define KV_HOLD_PIPE_MARKERS_ONLY
#include "PipeMarkers.h"
