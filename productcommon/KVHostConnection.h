// Client of the sync host's named-pipe protocol: one connection per request, one
// request message written, one answer message read.
#pragma once

#include "CStdStr.h"

// Commands of the sync host; each travels as the character '0' + its number.
enum HostCommand {
    HostCommandCopyCreateMoveItem = 21,
};

// Operations of CopyCreateMoveItem.
enum ItemOperation {
    ItemOperationFolderCopy = 0,
    ItemOperationFolderDelete = 5,
};

class KVHostConnection {
public:
    KVHostConnection() = delete;

    // Sends command 21 with "first\tsecond\toperation"; returns the host's answer. A
    // failed request throws the host error text: a CStdStr<wchar_t>* allocated with
    // new, owned (and deleted) by the catcher.
    static CStdStr<wchar_t> CopyCreateMoveItem(const CStdStr<wchar_t>& first, const CStdStr<wchar_t>& second,
                                               int operation);

    // True when text can travel as one field of a request: it holds no tab (the field
    // separator) and neither "PipeStart" nor "PipeEnd" (the frame).
    static bool FitsInRequestField(const CStdStr<wchar_t>& text);

    // One request and its answer. True when the answer was read whole and does not
    // begin with "FAILURE."; response then holds the answer, else the answer or the
    // failure text.
    static bool SendPipeMessage(int command, const CStdStr<wchar_t>& payload, CStdStr<wchar_t>& response);

    // "\\.\pipe\tandrel-sync-" and the logon name (a new GUID when the name cannot be
    // read), computed on the first call; valid until the module unloads.
    static const wchar_t* GetPipeName();

    // The display name of the message store used in connection failure texts.
    static CStdStr<wchar_t> GetMessageStoreName();
};
