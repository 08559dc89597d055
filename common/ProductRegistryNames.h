// The machine key that holds the company and product names, and the names of its two
// values. Constants with internal linkage: a source file that includes this header
// holds copies of its own, built when the module loads.
#pragma once

#include <comdef.h>

#include "CStdStr.h"

namespace ProductRegistryNames {

static const _bstr_t MachineKey(L"SOFTWARE\\TAVO");
static const CStdStr<wchar_t> CompanyValueName(L"Company");
static const CStdStr<wchar_t> ProductNameValueName(L"ProductName");

}  // namespace ProductRegistryNames
