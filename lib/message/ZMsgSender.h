#pragma once

#include "ZMessageLibExport.h"

#include <QString>

class ZSocket;

// The four short reply frames. Each operation reports its own failure as an error line in the
// trace and a false (or null) answer; nothing is undone when the payload of a two-part frame
// fails after its header went out. Stateless; the host sends on one connection from one thread
// at a time, since the header and the payload go out in two sends.
class ZM_EXPORT ZMsgSender
{
public:
    // Type 0, size 8.
    static bool SendOK(const ZSocket& p_hSocket);
    // Type 1, size 8 + the reason's length in bytes, then the reason in UTF-16LE.
    static bool SendNG(const ZSocket& p_hSocket, const QString& p_sDesc);
    // Type 0, size 72, then a fresh connection token (32 lower-case hex digits of a random
    // version-4 UUID) in UTF-16LE. Returns the token, or a null string on failure.
    static QString SendConnectOK(const ZSocket& p_hSocket);
    // Type 0x1005, size 8.
    static bool SendQuit(const ZSocket& p_hSocket);
};
