// Copies of the shared texts that this source file holds (property names). Built when
// the module loads; nothing reads them.

#define KV_HOLD_PROPERTY_Dovelin_RepositoryLocation
#define KV_HOLD_PROPERTY_Dovelin_RepositoryType
#define KV_HOLD_PROPERTY_TAVO_RepositoryOriginalLocation
#define KV_HOLD_PROPERTY_Dovelin_MessageIsUnchanged
#define KV_HOLD_PROPERTY_Dovelin_NoContentAllowed
#include "PropertyNames.h"
