// Copies of the shared texts that this source file holds (property names and message
// classes), then its own constants. Built when the module loads; nothing reads them.

#define KV_HOLD_PROPERTY_Dovelin_BeforeFormRegionClass
#include "PropertyNames.h"

#define KV_HOLD_MESSAGE_CLASS_IPM_Post_TAVO_Doc
#define KV_HOLD_MESSAGE_CLASS_IPM_Document
#include "MessageClasses.h"

#include "CStdStr.h"

static const CStdStr<wchar_t> Empty;
