// Copies of the shared texts that this source file holds (property names, repository
// type names and the pipe protocol texts), then its own constants. Built when the module
// loads; nothing reads them.

#define KV_HOLD_PROPERTY_Dovelin_RepositoryType
#define KV_HOLD_PROPERTY_XW_FollowedUserTitle
#define KV_HOLD_PROPERTY_Dovelin_SyncDisabled
#define KV_HOLD_PROPERTY_Dovelin_BackgroundSyncDisabled
#define KV_HOLD_PROPERTY_Dovelin_MainFolder
#define KV_HOLD_PROPERTY_Dovelin_PermMask
#define KV_HOLD_PROPERTY_TAVO_PermMask2
#define KV_HOLD_PROPERTY_SP_RestrictedContentTypeOrder
#define KV_HOLD_PROPERTY_Dovelin_SyncIssueType
#define KV_HOLD_PROPERTY_Dovelin_SyncIssueMessage
#define KV_HOLD_PROPERTY_Dovelin_DocumentLaunched
#define KV_HOLD_PROPERTY_Dovelin_FromServerItem
#define KV_HOLD_PROPERTY_Dovelin_FromServerShortItemId
#define KV_HOLD_PROPERTY_Dovelin_MessageIsUnchanged
#define KV_HOLD_PROPERTY_TAVO_HeaderDownloadType
#define KV_HOLD_PROPERTY_TAVO_MakeAvailableOfflineUntil
#define KV_HOLD_PROPERTY_Dovelin_ContentTypeId
#define KV_HOLD_PROPERTY_Dovelin_AllowAddContent
#define KV_HOLD_PROPERTY_Dovelin_NoContentAllowed
#define KV_HOLD_PROPERTY_Dovelin_NoDocsAllowed
#define KV_HOLD_PROPERTY_Dovelin_LastSyncDetailsFolderMessage
#define KV_HOLD_PROPERTY_TAVO_CopyMoveSource
#include "PropertyNames.h"

#define KV_HOLD_REPOSITORY_TYPE_SharePoint
#define KV_HOLD_REPOSITORY_TYPE_HPRM
#include "RepositoryTypeNames.h"

#define KV_HOLD_PIPE_MARKERS_ONLY
#include "PipeMarkers.h"

#include "CStdStr.h"

// SharePoint's base permissions: a name and its 64-bit mask.
struct SharePointPermissionMask {
    CStdStr<wchar_t> Name;
    unsigned long long Mask;
};

static const SharePointPermissionMask SharePointPermissionMasks[14] = {
    {L"EmptyMask", 0x0},        {L"FullMask", 0x7FFFFFFFFFFFFFFF},
    {L"ViewListItems", 0x1},    {L"AddListItems", 0x2},
    {L"EditListItems", 0x4},    {L"DeleteListItems", 0x8},
    {L"ApproveItems", 0x10},    {L"OpenItems", 0x20},
    {L"ViewVersions", 0x40},    {L"DeleteVersions", 0x80},
    {L"CancelCheckout", 0x100}, {L"ManagePersonalViews", 0x200},
    {L"ManageLists", 0x800},    {L"ViewFormPages", 0x1000},
};
