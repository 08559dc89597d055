// Copies of the shared texts that this source file holds (the pipe protocol texts), then
// its own constants. Built when the module loads; nothing reads them.

#define KV_HOLD_PIPE_MARKERS_ONLY
#include "PipeMarkers.h"

#include "CStdStr.h"

static const CStdStr<wchar_t> Empty1;
static const CStdStr<wchar_t> Empty2;
static const CStdStr<wchar_t> Empty3;
