// The process-wide worker-thread holder, built when the module loads and stopped when
// it unloads. Nothing starts its thread. The file's copy of a property name is built
// before it.

#define KV_HOLD_PROPERTY_Dovelin_FromServerFileName
#include "PropertyNames.h"

#include "KVTaskThread.h"

static KVTaskThread<bool> ProcessTaskThread;
