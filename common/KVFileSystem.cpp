#include "KVFileSystem.h"

#include "HandleHolder.h"
#include "KVLog.h"

#include <shlwapi.h>

CStdStr<wchar_t>& AppendPath(CStdStr<wchar_t>& path, const CStdStr<wchar_t>& part)
{
    if (path.empty() || path.back() != L'\\')
        path += L'\\';
    path += part;
    return path;
}

HRESULT EnumerateDirectory(const CStdStr<wchar_t>& folder, const CStdStr<wchar_t>& pattern, DirectoryVisitor visit)
{
    CStdStr<wchar_t> searchPath(folder);
    AppendPath(searchPath, pattern);

    WIN32_FIND_DATAW data;
    ZeroMemory(&data, sizeof data);
    FindHandleHolder find(FindFirstFileW(searchPath.c_str(), &data));
    if (!find) {
        const DWORD code = GetLastError();
        KV_LOG_ERROR << "Error getting directory contents :" << searchPath << ":" << std::hex << code << std::endl;
        return HRESULT_FROM_WIN32(code);
    }

    do {
        const bool isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isDirectory && (StrCmpCW(data.cFileName, L".") == 0 || StrCmpCW(data.cFileName, L"..") == 0))
            continue;
        CStdStr<wchar_t> fullPath(folder);
        AppendPath(fullPath, data.cFileName);
        if (!visit(isDirectory, fullPath, data))
            return S_OK;
    } while (FindNextFileW(find.get(), &data));
    return S_OK;
}
