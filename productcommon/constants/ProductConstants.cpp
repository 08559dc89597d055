// The product's whole shared vocabulary, built when the module loads: the sync-issue
// message-class prefix, every property name and the item property array, the message
// classes, the repository types, the field type ids and the registry names.
// Nothing reads them.

// The message-class prefix comes first; this file holds no pipe protocol texts.
#define KV_HOLD_SYNC_ISSUE_PREFIX_ONLY
#include "PipeMarkers.h"

#define KV_HOLD_ALL_PROPERTY_NAMES
#include "PropertyNames.h"

// The names that items carry, in an order of their own. Each entry shares the BSTR
// of the named constant with the same text.
static const _bstr_t ItemPropertyNameArray[103] = {
    PropertyNames::UniqueId,
    PropertyNames::VersionId,
    PropertyNames::DisplayName,
    PropertyNames::FileName,
    PropertyNames::Extension,
    PropertyNames::ExternalAttachmentFilename,
    PropertyNames::Dovelin_MessageClass_Old,
    PropertyNames::Dovelin_IconIndex_Old,
    PropertyNames::Dovelin_FromServerETag,
    PropertyNames::Dovelin_FromServerListId,
    PropertyNames::Dovelin_FromServerItem,
    PropertyNames::Dovelin_ItemContentType,
    PropertyNames::Dovelin_FromServerShortItemId,
    PropertyNames::Dovelin_FromServerVersion,
    PropertyNames::Dovelin_UserRequestedOverwriteServerETag,
    PropertyNames::TAVO_UserRequestedOverwriteServerLastModified,
    PropertyNames::Dovelin_UserRequestedServerWin,
    PropertyNames::Dovelin_FromServerFileName,
    PropertyNames::Dovelin_PreviousFromServerETag,
    PropertyNames::Dovelin_ChangedFields,
    PropertyNames::Dovelin_OlkIsDirty,
    PropertyNames::Dovelin_MessageIsUnchanged,
    PropertyNames::Dovelin_MessageIsUnchanged_Office2003,
    PropertyNames::Dovelin_SyncIssueType,
    PropertyNames::Dovelin_SyncIssueMessage,
    PropertyNames::Dovelin_RemoteChangeInfo,
    PropertyNames::Dovelin_LocalChangeInfo,
    PropertyNames::Dovelin_RemoteChangeETag,
    PropertyNames::Dovelin_RemoteChangeStillToSync,
    PropertyNames::Dovelin_DocumentLaunched,
    PropertyNames::Dovelin_LaunchedFilePath,
    PropertyNames::Dovelin_LaunchedWriteTime,
    PropertyNames::Dovelin_LaunchedProcessKey,
    PropertyNames::Dovelin_RepositoryLocation,
    PropertyNames::Dovelin_RepositoryType,
    PropertyNames::Dovelin_RepositoryTypeDisplayName,
    PropertyNames::Dovelin_FolderLocation,
    PropertyNames::Dovelin_LastSyncTime,
    PropertyNames::TAVO_LastCompleteSyncTime,
    PropertyNames::Dovelin_LastBrowseTime,
    PropertyNames::Dovelin_SyncDisabled,
    PropertyNames::Dovelin_BackgroundSyncDisabled,
    PropertyNames::Dovelin_MainFolder,
    PropertyNames::Dovelin_MarkAsFiledKey,
    PropertyNames::Dovelin_PendingMarkAsFiled,
    PropertyNames::Dovelin_SyncIssueFolderMessage,
    PropertyNames::Dovelin_LastSyncDetailsFolderMessage,
    PropertyNames::Dovelin_FormRegionClass,
    PropertyNames::Dovelin_BeforeFormRegionClass,
    PropertyNames::Dovelin_OpenedByProcess,
    PropertyNames::Dovelin_BrandNewMessage,
    PropertyNames::Dovelin_IsContentChanged,
    PropertyNames::TAVO_MovedFromFolder,
    PropertyNames::TAVO_LockedPurpose,
    PropertyNames::TAVO_DeleteIfSaveCancelled,
    PropertyNames::TAVO_ForcePromptForProperties,
    PropertyNames::TAVO_AddedByMe,
    PropertyNames::TAVO_DuplicateHash,
    PropertyNames::TAVO_EditDocSeenLocked,
    PropertyNames::TAVO_NumSyncsSinceAvailabilityCheck,
    PropertyNames::TAVO_RepositoryIsRequired,
    PropertyNames::TAVO_RemoveRepositoryOnShutdown,
    PropertyNames::TAVO_ReposExtraPropNames,
    PropertyNames::TAVO_HeaderDownloadType,
    PropertyNames::TAVO_DownloadFullItem,
    PropertyNames::TAVO_MakeAvailableOfflineUntil,
    PropertyNames::Etag,
    PropertyNames::RemoteFileLastModified,
    PropertyNames::TAVO_FullTextProperty,
    PropertyNames::TAVO_MappedPropertiesXML,
    PropertyNames::TAVO_CachedViewChangeElement,
    PropertyNames::TAVO_IsShortcut,
    PropertyNames::TAVO_ShortcutURL,
    PropertyNames::TAVO_ShortcutExt,
    PropertyNames::TAVO_ContentLastModified,
    PropertyNames::TAVO_DeferMessageSyncUntil,
    PropertyNames::TAVO_SendAndFileFolder,
    PropertyNames::TAVO_OriginalName,
    PropertyNames::TAVO_CreateNewVersionOnCheckin,
    PropertyNames::TAVO_RecordType,
    PropertyNames::TAVO_SetDocumentReference,
    PropertyNames::TAVO_LastFullSyncDateTime,
    PropertyNames::TAVO_IncrementalSyncMaxEditContentDate,
    PropertyNames::TAVOCRM_ContactEntites,
    PropertyNames::TAVO_NumSyncsBackgroundSyncSubFoldersOnly,
    PropertyNames::ows_PermMask,
    PropertyNames::TAVO_PublishAsMajorVersion,
    PropertyNames::TAVO_FromServerExtension,
    PropertyNames::TAVO_CheckInComment,
    PropertyNames::TAVO_LastOpenedTime,
    PropertyNames::TAVO_AttachmentEntryID,
    PropertyNames::TAVO_DoNotAddToFolderIndex,
    PropertyNames::TAVO_InterimVersionData,
    PropertyNames::TAVO_DocOpenedAsShared,
    PropertyNames::TAVO_OnlineEntryId,
    PropertyNames::TAVO_HasOnlinePreview,
    PropertyNames::TAVO_OnlinePreviewPath,
    PropertyNames::TAVO_OnlineEditPath,
    PropertyNames::TAVO_OnlineParentFolderUrl,
    PropertyNames::TAVO_OnlineBringOfflinePath,
    PropertyNames::TAVO_DocIdLib,
    PropertyNames::TAVO_TooBigOrigPath,
    PropertyNames::TAVO_ConvertedToHeader,
};

#define KV_HOLD_ALL_MESSAGE_CLASSES
#include "MessageClasses.h"

#define KV_HOLD_ALL_REPOSITORY_TYPE_NAMES
#include "RepositoryTypeNames.h"

#include "FieldTypeIds.h"

#include "ProductRegistryNames.h"
