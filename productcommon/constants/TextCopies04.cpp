// Copies of the shared texts that this source file holds (property names), then its own
// constants. Built when the module loads; nothing reads them.

#define KV_HOLD_PROPERTY_Etag
#include "PropertyNames.h"

#include "CStdStr.h"

// Namespace of the SharePoint web services.
static const CStdStr<wchar_t> SharePointSoapNamespace(L"http://schemas.microsoft.com/sharepoint/soap/");
