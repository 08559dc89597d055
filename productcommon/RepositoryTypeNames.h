// Names of the repository types: the product's own and those of outside
// document-management systems and services.
//
// Constants with internal linkage, selected like the property names: a source file
// holds a copy of a name when it defines KV_HOLD_REPOSITORY_TYPE_<name> (or
// KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) before it includes this header. "TAVO" and
// "SharePoint" are each held by two constants of their own.
#pragma once

#include <comdef.h>

namespace RepositoryTypeNames {

#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_TAVO)
static const _bstr_t TAVO(L"TAVO");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_TAVOAlias)
static const _bstr_t TAVOAlias(L"TAVO");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_SharePoint)
static const _bstr_t SharePoint(L"SharePoint");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_SharePointAlias)
static const _bstr_t SharePointAlias(L"SharePoint");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_WorkSite)
static const _bstr_t WorkSite(L"WorkSite");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_Trim)
static const _bstr_t Trim(L"Trim");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_FileShare)
static const _bstr_t FileShare(L"FileShare");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_HighQ)
static const _bstr_t HighQ(L"HighQ");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_Meridio)
static const _bstr_t Meridio(L"Meridio");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_HPRM)
static const _bstr_t HPRM(L"HPRM");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_OpenText)
static const _bstr_t OpenText(L"OpenText");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_MFiles)
static const _bstr_t MFiles(L"MFiles");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_TAVOYendra)
static const _bstr_t TAVOYendra(L"TAVOYendra");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_TAVOUnifiedGroups)
static const _bstr_t TAVOUnifiedGroups(L"TAVOUnifiedGroups");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_NetDocuments)
static const _bstr_t NetDocuments(L"NetDocuments");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_eDOCS)
static const _bstr_t eDOCS(L"eDOCS");
#endif
#if defined(KV_HOLD_ALL_REPOSITORY_TYPE_NAMES) || defined(KV_HOLD_REPOSITORY_TYPE_Box)
static const _bstr_t Box(L"Box");
#endif

}  // namespace RepositoryTypeNames
