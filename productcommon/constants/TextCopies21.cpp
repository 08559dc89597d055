// Copies of the shared texts that this source file holds (property names). Built when
// the module loads; nothing reads them.

#define KV_HOLD_PROPERTY_UniqueId
#define KV_HOLD_PROPERTY_VersionId
#define KV_HOLD_PROPERTY_DisplayName
#define KV_HOLD_PROPERTY_FileName
#define KV_HOLD_PROPERTY_Extension
#define KV_HOLD_PROPERTY_ExternalAttachmentFilename
#include "PropertyNames.h"
