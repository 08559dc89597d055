// Copies of the shared texts that this source file holds (the pipe protocol texts).
// Built when the module loads; nothing reads them.

#include "PipeMarkers.h"
