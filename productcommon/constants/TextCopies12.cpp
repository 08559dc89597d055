// Copies of the shared texts that this source file holds (property names, message
// classes, repository type names and the pipe protocol texts). Built when the module
// loads; nothing reads them.

#define KV_HOLD_PROPERTY_Dovelin_RepositoryType
#define KV_HOLD_PROPERTY_Dovelin_FolderLocation
#define KV_HOLD_PROPERTY_XW_FollowedUserTitle
#define KV_HOLD_PROPERTY_TAVO_FolderOnlineResultFilter
#define KV_HOLD_PROPERTY_TAVO_IsFolderOnlineRecentDocs
#include "PropertyNames.h"

#define KV_HOLD_MESSAGE_CLASS_IPM_Post_TAVO_Doc
#define KV_HOLD_MESSAGE_CLASS_IPM_Note_TAVO
#include "MessageClasses.h"

#define KV_HOLD_REPOSITORY_TYPE_SharePoint
#define KV_HOLD_REPOSITORY_TYPE_HPRM
#include "RepositoryTypeNames.h"

#define KV_HOLD_PIPE_MARKERS_ONLY
#include "PipeMarkers.h"
