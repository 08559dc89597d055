// Copies of the shared texts that this source file holds (the sync-issue message-class
// prefix, property names, message classes, repository type names and the pipe protocol
// texts). Built when the module loads; nothing reads them.

// The prefix comes first, the pipe protocol texts after the other copies.
#define KV_HOLD_SYNC_ISSUE_PREFIX_ONLY
#include "PipeMarkers.h"
#undef KV_HOLD_SYNC_ISSUE_PREFIX_ONLY

#define KV_HOLD_PROPERTY_XW_FollowedUserTitle
#define KV_HOLD_PROPERTY_Dovelin_MessageClass_Old
#define KV_HOLD_PROPERTY_Dovelin_OlkIsDirty
#define KV_HOLD_PROPERTY_TAVO_IsShortcut
#define KV_HOLD_PROPERTY_Dovelin_NoContentAllowed
#define KV_HOLD_PROPERTY_ows_PermMask
#include "PropertyNames.h"

#define KV_HOLD_MESSAGE_CLASS_IPM_Post_TAVO_Doc
#define KV_HOLD_MESSAGE_CLASS_IPM_Document
#include "MessageClasses.h"

#define KV_HOLD_REPOSITORY_TYPE_TAVO
#define KV_HOLD_REPOSITORY_TYPE_SharePoint
#define KV_HOLD_REPOSITORY_TYPE_HPRM
#include "RepositoryTypeNames.h"

#define KV_HOLD_PIPE_MARKERS_ONLY
#include "PipeMarkers.h"
