// Texts of the sync host's pipe protocol and the message-class prefix of sync-issue
// items. Constants with internal linkage: every source file that includes this header
// holds its own copies, built when the module loads.
//
// An includer holds both groups, the prefix first. A source file that holds one group
// only defines KV_HOLD_SYNC_ISSUE_PREFIX_ONLY or KV_HOLD_PIPE_MARKERS_ONLY before it
// includes the header. Each group is defined at most once in a source file, so a file
// that holds the prefix ahead of its other copies and the markers after them includes
// the header twice: first for the prefix only, later for the markers only.

#include "CStdStr.h"

#if !defined(KV_HOLD_PIPE_MARKERS_ONLY) && !defined(KV_SYNC_ISSUE_PREFIX_DEFINED)
#define KV_SYNC_ISSUE_PREFIX_DEFINED

// Message-class prefix of sync-issue items (24 characters, ends with a dot).
static const CStdStr<wchar_t> SyncIssueMessageClassPrefix(L"IPM.Note.TAVO.SyncIssue.");

#endif

#if !defined(KV_HOLD_SYNC_ISSUE_PREFIX_ONLY) && !defined(KV_PIPE_MARKERS_DEFINED)
#define KV_PIPE_MARKERS_DEFINED

namespace PipeMarkers {

// An answer that begins with this text reports a failed request.
static const CStdStr<wchar_t> Failure(L"FAILURE.");
// Frame of every request message.
static const CStdStr<wchar_t> PipeStart(L"PipeStart");
static const CStdStr<wchar_t> PipeEnd(L"PipeEnd");

}  // namespace PipeMarkers

#endif
