// Copies of the shared texts that this source file holds (the pipe protocol texts).
// Built when the module loads; nothing reads them.

#define KV_HOLD_PIPE_MARKERS_ONLY
#include "PipeMarkers.h"
