// Names of the properties that the product keeps on items and folders.
//
// Every name is a constant with internal linkage. A source file holds a copy of a name
// of its own, built when the module loads, when it defines KV_HOLD_PROPERTY_<name>
// (or KV_HOLD_ALL_PROPERTY_NAMES for all of them) before it includes this header; the
// copies of one source file are built in the order of this header.
#pragma once

#include <comdef.h>

namespace PropertyNames {

#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_UniqueId)
static const _bstr_t UniqueId(L"UniqueId");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_VersionId)
static const _bstr_t VersionId(L"VersionId");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_DisplayName)
static const _bstr_t DisplayName(L"DisplayName");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_FileName)
static const _bstr_t FileName(L"FileName");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Extension)
static const _bstr_t Extension(L"Extension");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_ExternalAttachmentFilename)
static const _bstr_t ExternalAttachmentFilename(L"ExternalAttachmentFilename");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_RepositoryIsRequired)
static const _bstr_t TAVO_RepositoryIsRequired(L"TAVO.RepositoryIsRequired");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_RepositoryLocation)
static const _bstr_t Dovelin_RepositoryLocation(L"Dovelin.RepositoryLocation");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_RepositoryType)
static const _bstr_t Dovelin_RepositoryType(L"Dovelin.RepositoryType");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_RepositoryTypeDisplayName)
static const _bstr_t Dovelin_RepositoryTypeDisplayName(L"Dovelin.RepositoryTypeDisplayName");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_FolderLocation)
static const _bstr_t Dovelin_FolderLocation(L"Dovelin.FolderLocation");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_FolderLocationUrl)
static const _bstr_t Dovelin_FolderLocationUrl(L"Dovelin.FolderLocationUrl");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_RepositoryIncludeInTraining)
static const _bstr_t TAVO_RepositoryIncludeInTraining(L"TAVO.RepositoryIncludeInTraining");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_NormalisedLocation)
static const _bstr_t TAVO_NormalisedLocation(L"TAVO.NormalisedLocation");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_RepositoryOriginalLocation)
static const _bstr_t TAVO_RepositoryOriginalLocation(L"TAVO.RepositoryOriginalLocation");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_NumSyncsSinceAvailabilityCheck)
static const _bstr_t TAVO_NumSyncsSinceAvailabilityCheck(L"TAVO.NumSyncsSinceAvailabilityCheck");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_FolderDefaultMetadata)
static const _bstr_t TAVO_FolderDefaultMetadata(L"TAVO.FolderDefaultMetadata");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_ParentFolder)
static const _bstr_t TAVO_ParentFolder(L"TAVO.ParentFolder");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_RemoveRepositoryOnShutdown)
static const _bstr_t TAVO_RemoveRepositoryOnShutdown(L"TAVO.RemoveRepositoryOnShutdown");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_RemoveRepositoryAfterSeconds)
static const _bstr_t TAVO_RemoveRepositoryAfterSeconds(L"TAVO.RemoveRepositoryAfterSeconds");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_ReposExtraPropNames)
static const _bstr_t TAVO_ReposExtraPropNames(L"TAVO.ReposExtraPropNames");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_FolderDeferCreation)
static const _bstr_t TAVO_FolderDeferCreation(L"TAVO.FolderDeferCreation");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_FolderDeferCreationUntilParentSync)
static const _bstr_t TAVO_FolderDeferCreationUntilParentSync(L"TAVO.FolderDeferCreationUntilParentSync");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_ReposAddedFromSite)
static const _bstr_t TAVO_ReposAddedFromSite(L"TAVO.ReposAddedFromSite");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_XW_FollowedUserTitle)
static const _bstr_t XW_FollowedUserTitle(L"XW.FollowedUserTitle");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_FilterPropertyName)
static const _bstr_t FilterPropertyName(L"FilterPropertyName");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_FilterPropertyValue)
static const _bstr_t FilterPropertyValue(L"FilterPropertyValue");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_NoPropertyPages)
static const _bstr_t Dovelin_NoPropertyPages(L"Dovelin.NoPropertyPages");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_NoContentJustProperties)
static const _bstr_t TAVO_NoContentJustProperties(L"TAVO.NoContentJustProperties");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DisableFolderCreation)
static const _bstr_t TAVO_DisableFolderCreation(L"TAVO.DisableFolderCreation");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_LastSyncTime)
static const _bstr_t Dovelin_LastSyncTime(L"Dovelin.LastSyncTime");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_LastCompleteSyncTime)
static const _bstr_t TAVO_LastCompleteSyncTime(L"TAVO.LastCompleteSyncTime");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_LastBrowseTime)
static const _bstr_t Dovelin_LastBrowseTime(L"Dovelin.LastBrowseTime");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_SyncDisabled)
static const _bstr_t Dovelin_SyncDisabled(L"Dovelin.SyncDisabled");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_BackgroundSyncDisabled)
static const _bstr_t Dovelin_BackgroundSyncDisabled(L"Dovelin.BackgroundSyncDisabled");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_SyncsWithoutChangesCount)
static const _bstr_t TAVO_SyncsWithoutChangesCount(L"TAVO.SyncsWithoutChangesCount");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_MainFolder)
static const _bstr_t Dovelin_MainFolder(L"Dovelin.MainFolder");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_ManuallyCreated)
static const _bstr_t Dovelin_ManuallyCreated(L"Dovelin.ManuallyCreated");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_DeferAutoSyncs)
static const _bstr_t Dovelin_DeferAutoSyncs(L"Dovelin.DeferAutoSyncs");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_PermMask)
static const _bstr_t Dovelin_PermMask(L"Dovelin.PermMask");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_PermMask2)
static const _bstr_t TAVO_PermMask2(L"TAVO.PermMask2");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_FolderServerTag)
static const _bstr_t TAVO_FolderServerTag(L"TAVO.FolderServerTag");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_AccessToken)
static const _bstr_t TAVO_AccessToken(L"TAVO.AccessToken");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_RefreshToken)
static const _bstr_t TAVO_RefreshToken(L"TAVO.RefreshToken");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_BrevantaWebServiceURL)
static const _bstr_t TAVO_BrevantaWebServiceURL(L"TAVO.BrevantaWebServiceURL");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_WebServiceURL)
static const _bstr_t TAVO_WebServiceURL(L"TAVO.WebServiceURL");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_SP_RestrictedContentTypeOrder)
static const _bstr_t SP_RestrictedContentTypeOrder(L"SP-RestrictedContentTypeOrder");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_CachedViewChangeElement)
static const _bstr_t TAVO_CachedViewChangeElement(L"TAVO.CachedViewChangeElement");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_CustomDirectoryIconIndex)
static const _bstr_t TAVO_CustomDirectoryIconIndex(L"TAVO.CustomDirectoryIconIndex");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_CustomDirectoryIconPath)
static const _bstr_t TAVO_CustomDirectoryIconPath(L"TAVO.CustomDirectoryIconPath");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_NumSyncsBackgroundSyncSubFoldersOnly)
static const _bstr_t TAVO_NumSyncsBackgroundSyncSubFoldersOnly(L"TAVO.NumSyncsBackgroundSyncSubFoldersOnly");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_NoDocSync)
static const _bstr_t TAVO_NoDocSync(L"TAVO.NoDocSync");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_SyncIssueType)
static const _bstr_t Dovelin_SyncIssueType(L"Dovelin.SyncIssueType");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_SyncIssueMessage)
static const _bstr_t Dovelin_SyncIssueMessage(L"Dovelin.SyncIssueMessage");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_RemoteChangeInfo)
static const _bstr_t Dovelin_RemoteChangeInfo(L"Dovelin.RemoteChangeInfo");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_LocalChangeInfo)
static const _bstr_t Dovelin_LocalChangeInfo(L"Dovelin.LocalChangeInfo");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_RemoteChangeETag)
static const _bstr_t Dovelin_RemoteChangeETag(L"Dovelin.RemoteChangeETag");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Etag)
static const _bstr_t Etag(L"Etag");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_RemoteChangeStillToSync)
static const _bstr_t Dovelin_RemoteChangeStillToSync(L"Dovelin.RemoteChangeStillToSync");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_RenamedFilename)
static const _bstr_t TAVO_RenamedFilename(L"TAVO.RenamedFilename");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_EditDocSeenLocked)
static const _bstr_t TAVO_EditDocSeenLocked(L"TAVO.EditDocSeenLocked");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_DocumentLaunched)
static const _bstr_t Dovelin_DocumentLaunched(L"Dovelin.DocumentLaunched");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_LaunchedFilePath)
static const _bstr_t Dovelin_LaunchedFilePath(L"Dovelin.LaunchedFilePath");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DocManuallyCheckedOut)
static const _bstr_t TAVO_DocManuallyCheckedOut(L"TAVO.DocManuallyCheckedOut");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DocManuallyCheckedOutEditComplete)
static const _bstr_t TAVO_DocManuallyCheckedOutEditComplete(L"TAVO.DocManuallyCheckedOutEditComplete");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_LaunchedWriteTime)
static const _bstr_t Dovelin_LaunchedWriteTime(L"Dovelin.LaunchedWriteTime");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_LaunchedProcessKey)
static const _bstr_t Dovelin_LaunchedProcessKey(L"Dovelin.LaunchedProcessKey");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_isBeingCoAuthored)
static const _bstr_t TAVO_isBeingCoAuthored(L"TAVO.isBeingCoAuthored");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_PublishAsMajorVersion)
static const _bstr_t TAVO_PublishAsMajorVersion(L"TAVO.PublishAsMajorVersion");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_CheckInComment)
static const _bstr_t TAVO_CheckInComment(L"TAVO.CheckInComment");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_ContentLastModified)
static const _bstr_t TAVO_ContentLastModified(L"TAVO.ContentLastModified");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DeferMessageSyncUntil)
static const _bstr_t TAVO_DeferMessageSyncUntil(L"TAVO.DeferMessageSyncUntil");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_InterimVersionData)
static const _bstr_t TAVO_InterimVersionData(L"TAVO.InterimVersionData");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_InterimVersionLastSaveType)
static const _bstr_t TAVO_InterimVersionLastSaveType(L"TAVO.InterimVersionLastSaveType");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_MarkAsFiledKey)
static const _bstr_t Dovelin_MarkAsFiledKey(L"Dovelin.MarkAsFiledKey");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_PendingMarkAsFiled)
static const _bstr_t Dovelin_PendingMarkAsFiled(L"Dovelin.PendingMarkAsFiled");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_MessageClass_Old)
static const _bstr_t Dovelin_MessageClass_Old(L"Dovelin.MessageClass.Old");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_IconIndex_Old)
static const _bstr_t Dovelin_IconIndex_Old(L"Dovelin.IconIndex.Old");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_FormRegionClass)
static const _bstr_t Dovelin_FormRegionClass(L"Dovelin.FormRegionClass");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_BeforeFormRegionClass)
static const _bstr_t Dovelin_BeforeFormRegionClass(L"Dovelin.BeforeFormRegionClass");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_FromServerETag)
static const _bstr_t Dovelin_FromServerETag(L"Dovelin.FromServerETag");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_FromServerListId)
static const _bstr_t Dovelin_FromServerListId(L"Dovelin.FromServerListId");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_FromServerItem)
static const _bstr_t Dovelin_FromServerItem(L"Dovelin.FromServerItem");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_ItemContentType)
static const _bstr_t Dovelin_ItemContentType(L"Dovelin.ItemContentType");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_FromServerShortItemId)
static const _bstr_t Dovelin_FromServerShortItemId(L"Dovelin.FromServerShortItemId");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_FromServerVersion)
static const _bstr_t Dovelin_FromServerVersion(L"Dovelin.FromServerVersion");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_UserRequestedOverwriteServerETag)
static const _bstr_t Dovelin_UserRequestedOverwriteServerETag(L"Dovelin.UserRequestedOverwriteServerETag");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_UserRequestedServerWin)
static const _bstr_t Dovelin_UserRequestedServerWin(L"Dovelin.UserRequestedServerWin");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_UserRequestedOverwriteServerLastModified)
static const _bstr_t TAVO_UserRequestedOverwriteServerLastModified(L"TAVO.UserRequestedOverwriteServerLastModified");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_FromServerFileName)
static const _bstr_t Dovelin_FromServerFileName(L"Dovelin.FromServerFileName");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_FromServerFileUrl)
static const _bstr_t Dovelin_FromServerFileUrl(L"Dovelin.FromServerFileUrl");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_PreviousFromServerETag)
static const _bstr_t Dovelin_PreviousFromServerETag(L"Dovelin.PreviousFromServerETag");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_FromServerFileId)
static const _bstr_t Dovelin_FromServerFileId(L"Dovelin.FromServerFileId");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_FromServerExtension)
static const _bstr_t TAVO_FromServerExtension(L"TAVO.FromServerExtension");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_ChangedFields)
static const _bstr_t Dovelin_ChangedFields(L"Dovelin.ChangedFields");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_OlkIsDirty)
static const _bstr_t Dovelin_OlkIsDirty(L"Dovelin.OlkIsDirty");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_SendAndFileFolder)
static const _bstr_t TAVO_SendAndFileFolder(L"TAVO.SendAndFileFolder");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_OriginalName)
static const _bstr_t TAVO_OriginalName(L"TAVO.OriginalName");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_AdditionalPropertyValue)
static const _bstr_t TAVO_AdditionalPropertyValue(L"TAVO.AdditionalPropertyValue");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_ExtraPropertyKeys)
static const _bstr_t TAVO_ExtraPropertyKeys(L"TAVO.ExtraPropertyKeys");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_RestrictNewDocSecurity)
static const _bstr_t TAVO_RestrictNewDocSecurity(L"TAVO.RestrictNewDocSecurity");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_SetPropsOnAddition)
static const _bstr_t TAVO_SetPropsOnAddition(L"TAVO.SetPropsOnAddition");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_FullTextProperty)
static const _bstr_t TAVO_FullTextProperty(L"TAVO.FullTextProperty");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DeletedItemGuid)
static const _bstr_t TAVO_DeletedItemGuid(L"TAVO.DeletedItemGuid");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DeletedItemGlobcnt)
static const _bstr_t TAVO_DeletedItemGlobcnt(L"TAVO.DeletedItemGlobcnt");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_MessageIsUnchanged)
static const _bstr_t Dovelin_MessageIsUnchanged(L"Dovelin.MessageIsUnchanged");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_MessageIsUnchanged_Office2003)
static const _bstr_t Dovelin_MessageIsUnchanged_Office2003(L"Dovelin.MessageIsUnchanged_Office2003");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_IsContentChanged)
static const _bstr_t Dovelin_IsContentChanged(L"Dovelin.IsContentChanged");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_OpenedByProcess)
static const _bstr_t Dovelin_OpenedByProcess(L"Dovelin.OpenedByProcess");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_BrandNewMessage)
static const _bstr_t Dovelin_BrandNewMessage(L"Dovelin.BrandNewMessage");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DeleteIfSaveCancelled)
static const _bstr_t TAVO_DeleteIfSaveCancelled(L"TAVO.DeleteIfSaveCancelled");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_ForcePromptForProperties)
static const _bstr_t TAVO_ForcePromptForProperties(L"TAVO.ForcePromptForProperties");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_CancelCheckout)
static const _bstr_t TAVO_CancelCheckout(L"TAVO.CancelCheckout");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_LockedPurpose)
static const _bstr_t TAVO_LockedPurpose(L"TAVO.LockedPurpose");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_MessageLinks)
static const _bstr_t TAVO_MessageLinks(L"TAVO.MessageLinks");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_AddedByMe)
static const _bstr_t TAVO_AddedByMe(L"TAVO.AddedByMe");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DuplicateHash)
static const _bstr_t TAVO_DuplicateHash(L"TAVO.DuplicateHash");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_MovedFromFolder)
static const _bstr_t TAVO_MovedFromFolder(L"TAVO.MovedFromFolder");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DeletedFromFolder)
static const _bstr_t TAVO_DeletedFromFolder(L"TAVO.DeletedFromFolder");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_RemoteFileLastModified)
static const _bstr_t RemoteFileLastModified(L"RemoteFileLastModified");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_MappedPropertiesXML)
static const _bstr_t TAVO_MappedPropertiesXML(L"TAVO.MappedPropertiesXML");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_MessageId)
static const _bstr_t TAVO_MessageId(L"TAVO.MessageId");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_HeaderDownloadType)
static const _bstr_t TAVO_HeaderDownloadType(L"TAVO.HeaderDownloadType");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DownloadFullItem)
static const _bstr_t TAVO_DownloadFullItem(L"TAVO.DownloadFullItem");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_MakeAvailableOfflineUntil)
static const _bstr_t TAVO_MakeAvailableOfflineUntil(L"TAVO.MakeAvailableOfflineUntil");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_OnlineEntryId)
static const _bstr_t TAVO_OnlineEntryId(L"TAVO.OnlineEntryId");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_HasOnlinePreview)
static const _bstr_t TAVO_HasOnlinePreview(L"TAVO.HasOnlinePreview");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_OnlinePreviewPath)
static const _bstr_t TAVO_OnlinePreviewPath(L"TAVO.OnlinePreviewPath");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_OnlineEditPath)
static const _bstr_t TAVO_OnlineEditPath(L"TAVO.OnlineEditPath");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_OnlineParentFolderUrl)
static const _bstr_t TAVO_OnlineParentFolderUrl(L"TAVO.OnlineParentFolderUrl");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_OnlineBringOfflinePath)
static const _bstr_t TAVO_OnlineBringOfflinePath(L"TAVO.OnlineBringOfflinePath");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_FolderOnlineResultFilter)
static const _bstr_t TAVO_FolderOnlineResultFilter(L"TAVO.FolderOnlineResultFilter");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_FolderOnlineResultsQuery)
static const _bstr_t TAVO_FolderOnlineResultsQuery(L"TAVO.FolderOnlineResultsQuery");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_IsFolderOnlineRecentDocs)
static const _bstr_t TAVO_IsFolderOnlineRecentDocs(L"TAVO.IsFolderOnlineRecentDocs");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_TooBigOrigPath)
static const _bstr_t TAVO_TooBigOrigPath(L"TAVO.TooBigOrigPath");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_IsShortcut)
static const _bstr_t TAVO_IsShortcut(L"TAVO.IsShortcut");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_ShortcutURL)
static const _bstr_t TAVO_ShortcutURL(L"TAVO.ShortcutURL");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_ShortcutExt)
static const _bstr_t TAVO_ShortcutExt(L"TAVO.ShortcutExt");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_SyncModifiedRecentDays)
static const _bstr_t TAVO_SyncModifiedRecentDays(L"TAVO.SyncModifiedRecentDays");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_SyncModifiedRecentDaysScaled)
static const _bstr_t TAVO_SyncModifiedRecentDaysScaled(L"TAVO.SyncModifiedRecentDaysScaled");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_AttachmentsProcessed)
static const _bstr_t TAVO_AttachmentsProcessed(L"TAVO.AttachmentsProcessed");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_ContentTypeId)
static const _bstr_t Dovelin_ContentTypeId(L"Dovelin.ContentTypeId");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_AllowAddContent)
static const _bstr_t Dovelin_AllowAddContent(L"Dovelin.AllowAddContent");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVOSiteAllAvailableRepositories)
static const _bstr_t TAVOSiteAllAvailableRepositories(L"TAVOSiteAllAvailableRepositories");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVOOptInFoldersAvailable)
static const _bstr_t TAVOOptInFoldersAvailable(L"TAVOOptInFoldersAvailable");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVOOptInSiteRepositories)
static const _bstr_t TAVOOptInSiteRepositories(L"TAVOOptInSiteRepositories");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVOOptInSiteRepositoriesHasChanges)
static const _bstr_t TAVOOptInSiteRepositoriesHasChanges(L"TAVOOptInSiteRepositoriesHasChanges");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVOOptedInFolders)
static const _bstr_t TAVOOptedInFolders(L"TAVOOptedInFolders");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_NoContentAllowed)
static const _bstr_t Dovelin_NoContentAllowed(L"Dovelin.NoContentAllowed");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_NoDocsAllowed)
static const _bstr_t Dovelin_NoDocsAllowed(L"Dovelin.NoDocsAllowed");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_HiddenFolder)
static const _bstr_t TAVO_HiddenFolder(L"TAVO.HiddenFolder");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_ExpiredFolder)
static const _bstr_t TAVO_ExpiredFolder(L"TAVO.ExpiredFolder");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_TemporaryRepository)
static const _bstr_t TAVO_TemporaryRepository(L"TAVO.TemporaryRepository");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_TargetUsersFolder)
static const _bstr_t TAVO_TargetUsersFolder(L"TAVO.TargetUsersFolder");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_SyncIssueFolderMessage)
static const _bstr_t Dovelin_SyncIssueFolderMessage(L"Dovelin.SyncIssueFolderMessage");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_Dovelin_LastSyncDetailsFolderMessage)
static const _bstr_t Dovelin_LastSyncDetailsFolderMessage(L"Dovelin.LastSyncDetailsFolderMessage");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_KeepFolderWithPending)
static const _bstr_t TAVO_KeepFolderWithPending(L"TAVO.KeepFolderWithPending");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_CreateNewVersionOnCheckin)
static const _bstr_t TAVO_CreateNewVersionOnCheckin(L"TAVO.CreateNewVersionOnCheckin");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_CopyMoveSource)
static const _bstr_t TAVO_CopyMoveSource(L"TAVO.CopyMoveSource");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_AddItemMigrationLocation)
static const _bstr_t TAVO_AddItemMigrationLocation(L"TAVO.AddItemMigrationLocation");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_AddFolderRecordType)
static const _bstr_t TAVO_AddFolderRecordType(L"TAVO.AddFolderRecordType");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_RecordType)
static const _bstr_t TAVO_RecordType(L"TAVO.RecordType");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_SetDocumentReference)
static const _bstr_t TAVO_SetDocumentReference(L"TAVO.SetDocumentReference");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_LastFullSyncDateTime)
static const _bstr_t TAVO_LastFullSyncDateTime(L"TAVO.LastFullSyncDateTime");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_IncrementalSyncMaxEditContentDate)
static const _bstr_t TAVO_IncrementalSyncMaxEditContentDate(L"TAVO.IncrementalSyncMaxEditContentDate");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_IncrementalSyncLastDocId)
static const _bstr_t TAVO_IncrementalSyncLastDocId(L"TAVO.IncrementalSyncLastDocId");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_IncrementalSyncSearchCriteria)
static const _bstr_t TAVO_IncrementalSyncSearchCriteria(L"TAVO.IncrementalSyncSearchCriteria");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_IncrementalSyncSearchLibraries)
static const _bstr_t TAVO_IncrementalSyncSearchLibraries(L"TAVO.IncrementalSyncSearchLibraries");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_ows_PermMask)
static const _bstr_t ows_PermMask(L"ows-PermMask");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_HasLuggageTags)
static const _bstr_t TAVO_HasLuggageTags(L"TAVO.HasLuggageTags");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_HasBeenAutofiled)
static const _bstr_t TAVO_HasBeenAutofiled(L"TAVO.HasBeenAutofiled");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_LastOpenedTime)
static const _bstr_t TAVO_LastOpenedTime(L"TAVO.LastOpenedTime");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_AttachmentEntryID)
static const _bstr_t TAVO_AttachmentEntryID(L"TAVO.AttachmentEntryID");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DoNotAddToFolderIndex)
static const _bstr_t TAVO_DoNotAddToFolderIndex(L"TAVO.DoNotAddToFolderIndex");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_PropNameToMatchForLaunchOnSync)
static const _bstr_t TAVO_PropNameToMatchForLaunchOnSync(L"TAVO.PropNameToMatchForLaunchOnSync");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_PropValToMatchForLaunchOnSync)
static const _bstr_t TAVO_PropValToMatchForLaunchOnSync(L"TAVO.PropValToMatchForLaunchOnSync");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_CreateDocSet)
static const _bstr_t TAVO_CreateDocSet(L"TAVO.CreateDocSet");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_InsertDocNameIntoTitle)
static const _bstr_t TAVO_InsertDocNameIntoTitle(L"TAVO.InsertDocNameIntoTitle");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_IDToBringForward)
static const _bstr_t TAVO_IDToBringForward(L"TAVO.IDToBringForward");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DocIdLib)
static const _bstr_t TAVO_DocIdLib(L"TAVO.DocIdLib");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_OriginalAttachmentCreateDate)
static const _bstr_t TAVO_OriginalAttachmentCreateDate(L"TAVO.OriginalAttachmentCreateDate");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_DocOpenedAsShared)
static const _bstr_t TAVO_DocOpenedAsShared(L"TAVO.DocOpenedAsShared");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_ConvertedToHeader)
static const _bstr_t TAVO_ConvertedToHeader(L"TAVO.ConvertedToHeader");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_PropWindowToOpenEntryIds)
static const _bstr_t TAVO_PropWindowToOpenEntryIds(L"TAVO.PropWindowToOpenEntryIds");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVOCRM_ContactEntites)
static const _bstr_t TAVOCRM_ContactEntites(L"TAVOCRM.ContactEntites");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_SavedButNotProcessed)
static const _bstr_t TAVO_SavedButNotProcessed(L"TAVO.SavedButNotProcessed");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_SiteCollectionLocations)
static const _bstr_t TAVO_SiteCollectionLocations(L"TAVO.SiteCollectionLocations");
#endif
#if defined(KV_HOLD_ALL_PROPERTY_NAMES) || defined(KV_HOLD_PROPERTY_TAVO_PropertyBagProperties)
static const _bstr_t TAVO_PropertyBagProperties(L"TAVO.PropertyBagProperties");
#endif

}  // namespace PropertyNames
