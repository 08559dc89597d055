#include "KVCopyHookHandler.h"

#include <shellapi.h>

#include <memory>

#include "DriveFolderId.h"
#include "KVException.h"
#include "KVHostConnection.h"
#include "KVLog.h"

CStdStr<wchar_t> ParentFolder(const CStdStr<wchar_t>& path)
{
    if (path.empty())
        return CStdStr<wchar_t>();
    const size_t last = path.rfind(L'\\');
    if (last == CStdStr<wchar_t>::npos)
        return CStdStr<wchar_t>();
    return CStdStr<wchar_t>(path.substr(0, last));
}

namespace {

// An identity that would add fields to the request or end its frame early is an error:
// nothing is sent for it.
bool IdentityRefused(const CStdStr<wchar_t>& id, const CStdStr<wchar_t>& folder)
{
    if (KVHostConnection::FitsInRequestField(id))
        return false;
    KV_LOG_ERROR << "Identity of folder " << folder << " holds a tab or a pipe marker - returning allow";
    return true;
}

}  // namespace

UINT STDMETHODCALLTYPE CKVCopyHookHandler::CopyCallback(HWND, UINT wFunc, UINT, LPCWSTR srcFile, DWORD,
                                                        LPCWSTR destFile, DWORD)
{
    // The handlers inside log, and logging can fail as well (no memory for the line's
    // text): nothing may reach the shell, which goes ahead as after any failure.
    try {
        return copyCallbackInner(wFunc, srcFile, destFile);
    } catch (...) {
        return IDYES;
    }
}

UINT CKVCopyHookHandler::copyCallbackInner(UINT wFunc, LPCWSTR srcFile, LPCWSTR destFile)
{
    try {
        if (wFunc == FO_COPY) {
            const CStdStr<wchar_t> source(srcFile);
            CStdStr<wchar_t> destination(destFile);
            if (source.empty() || destination.empty())
                return IDYES;
            // The folder that receives the copy; probed first, so a copy out of the
            // drive never reads the source's marker.
            destination = ParentFolder(destination);
            const CStdStr<wchar_t> destinationId = GetDriveFolderId(destination);
            if (destinationId.empty() || IdentityRefused(destinationId, destination))
                return IDYES;
            const CStdStr<wchar_t> sourceId = GetDriveFolderId(source);
            if (sourceId.empty() || IdentityRefused(sourceId, source))
                return IDYES;
            KVHostConnection::CopyCreateMoveItem(sourceId, destinationId, ItemOperationFolderCopy);
            return IDNO;
        }
        if (wFunc == FO_DELETE) {
            const CStdStr<wchar_t> source(srcFile);
            if (source.empty())
                return IDYES;
            const CStdStr<wchar_t> id = GetDriveFolderId(source);
            if (id.empty() || IdentityRefused(id, source))
                return IDYES;
            KVHostConnection::CopyCreateMoveItem(id, CStdStr<wchar_t>(), ItemOperationFolderDelete);
            return IDNO;
        }
        // Moves, renames and everything else are the shell's.
        return IDYES;
    } catch (CStdStr<wchar_t>* hostError) {
        const std::unique_ptr<CStdStr<wchar_t>> owned(hostError);
        KV_LOG_ERROR << "CopyCallback err " << *owned << " - returning allow";
        return IDYES;
    } catch (...) {
        HandleInterfaceException("CKVCopyHookHandler::copyCallbackInner", __FILE__, __LINE__);
        return IDYES;
    }
}
