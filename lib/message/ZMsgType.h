#pragma once

#include <QtGlobal>

// The type of a frame on a connection between two messengers (the first field of ZMsgHeader).
// The values are fixed by the peers; 0x1003 and 0x1004 are not used.
enum ZMsgType : qint32 {
    ZMsgType_OK = 0x0000,   // positive answer; also the connect-OK frame that carries the token
    ZMsgType_NG = 0x0001,   // negative answer; the payload is the reason text
    ZMsgType_UID = 0x1000,  // the peer's frame; its payload belongs to the host
    ZMsgType_MSG = 0x1001,  // a message; the payload begins with a ZMsgMessage record
    ZMsgType_ATC = 0x1002,  // an attachment; the payload begins with a ZMsgAttach record
    ZMsgType_Quit = 0x1005, // end of the conversation; no payload
};
