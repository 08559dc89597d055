#include "DriveFolderId.h"

CStdStr<wchar_t> GetDriveFolderId(const CStdStr<wchar_t>& path)
{
    (void)path;
    return CStdStr<wchar_t>();
}
