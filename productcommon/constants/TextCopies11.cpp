// Copies of the shared texts that this source file holds (property names). Built when
// the module loads; nothing reads them.

#define KV_HOLD_PROPERTY_ExternalAttachmentFilename
#include "PropertyNames.h"
