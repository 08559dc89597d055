// Copies of the shared texts that this source file holds (property names), then its own
// constants. Built when the module loads; nothing reads them.

#define KV_HOLD_PROPERTY_Dovelin_LastBrowseTime
#define KV_HOLD_PROPERTY_Dovelin_FromServerFileName
#include "PropertyNames.h"

#include "CStdStr.h"

static const CStdStr<wchar_t> TAVOHidden(L"_TAVOHidden");
