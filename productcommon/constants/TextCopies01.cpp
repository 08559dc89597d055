// Copies of the shared texts that this source file holds (the sync-issue message-class
// prefix, property names, message classes, repository type names and the pipe protocol
// texts), then its own constants. Built when the module loads; nothing reads them.

// The prefix comes first, the pipe protocol texts after the other copies.
#define KV_HOLD_SYNC_ISSUE_PREFIX_ONLY
#include "PipeMarkers.h"
#undef KV_HOLD_SYNC_ISSUE_PREFIX_ONLY

#define KV_HOLD_PROPERTY_UniqueId
#define KV_HOLD_PROPERTY_Dovelin_RepositoryType
#define KV_HOLD_PROPERTY_Dovelin_FolderLocation
#define KV_HOLD_PROPERTY_XW_FollowedUserTitle
#define KV_HOLD_PROPERTY_Dovelin_BeforeFormRegionClass
#define KV_HOLD_PROPERTY_Dovelin_FromServerItem
#define KV_HOLD_PROPERTY_Dovelin_FromServerFileName
#define KV_HOLD_PROPERTY_Dovelin_FromServerFileUrl
#define KV_HOLD_PROPERTY_TAVO_DeletedItemGuid
#define KV_HOLD_PROPERTY_TAVO_DeletedItemGlobcnt
#define KV_HOLD_PROPERTY_Dovelin_MessageIsUnchanged
#define KV_HOLD_PROPERTY_TAVO_OnlineEditPath
#define KV_HOLD_PROPERTY_TAVO_TooBigOrigPath
#define KV_HOLD_PROPERTY_TAVO_ConvertedToHeader
#include "PropertyNames.h"

#define KV_HOLD_MESSAGE_CLASS_IPM_Post_TAVO_Doc
#define KV_HOLD_MESSAGE_CLASS_IPM_Post_TAVO_CL
#define KV_HOLD_MESSAGE_CLASS_IPM_Document
#define KV_HOLD_MESSAGE_CLASS_IPM_InfoPathForm
#include "MessageClasses.h"

#define KV_HOLD_REPOSITORY_TYPE_SharePoint
#define KV_HOLD_REPOSITORY_TYPE_HPRM
#include "RepositoryTypeNames.h"

#define KV_HOLD_PIPE_MARKERS_ONLY
#include "PipeMarkers.h"

#include "CStdStr.h"

static const CStdStr<wchar_t> InvalidSearchQuery(L"_INVALID_SEARCH_QUERY_");
