#pragma once

#include "ZPeerAddress.h"

#include "platform/ZSocket.h"

// Opening and bounding the blocking connections the messenger talks over.
class ZConnection
{
public:
    // A TCP connection to p_stPeer (its host resolved by name when it is not an address). Every
    // later receive and send on it gives up after p_nTimeoutMs without progress, and so does the
    // connect itself. Throws std::runtime_error with a reason a person can read.
    static ZSocket Connect(const ZPeerAddress& p_stPeer, int p_nTimeoutMs);
    // Bounds every receive and send on p_hSocket to p_nTimeoutMs without progress: a peer that
    // stops talking makes the call fail instead of blocking for ever. Also makes the socket
    // blocking, as ZReceiver expects it, and sends small frames without delay.
    static void SetTimeouts(const ZSocket& p_hSocket, int p_nTimeoutMs);
    // Ends both directions at once, so a thread blocked on the socket returns.
    static void Abort(int p_nDescriptor);
};
