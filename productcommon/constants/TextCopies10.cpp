// Copies of the shared texts that this source file holds (property names). Built when
// the module loads; nothing reads them.

#define KV_HOLD_PROPERTY_Dovelin_DocumentLaunched
#define KV_HOLD_PROPERTY_Dovelin_OpenedByProcess
#define KV_HOLD_PROPERTY_TAVO_LockedPurpose
#include "PropertyNames.h"
