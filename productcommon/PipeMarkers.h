// Texts of the sync host's pipe protocol and the message-class prefix of sync-issue
// items. Constants with internal linkage: every source file that includes this header
// holds its own copies, built when the module loads.
#pragma once

#include "CStdStr.h"

// Message-class prefix of sync-issue items (24 characters, ends with a dot).
static const CStdStr<wchar_t> SyncIssueMessageClassPrefix(L"IPM.Note.TAVO.SyncIssue.");

namespace PipeMarkers {

// An answer that begins with this text reports a failed request.
static const CStdStr<wchar_t> Failure(L"FAILURE.");
// Frame of every request message.
static const CStdStr<wchar_t> PipeStart(L"PipeStart");
static const CStdStr<wchar_t> PipeEnd(L"PipeEnd");

}  // namespace PipeMarkers
