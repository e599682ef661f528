#pragma once

#include "message/ZMsgHeader.h"
#include "platform/ZSocket.h"

#include <utility>

// Both ends of a real TCP connection over the loopback interface: first the connecting side,
// then the accepted one.
inline std::pair<ZSocket, ZSocket> LoopbackTcpPair()
{
    const ZSocket hListener = ZSocket::Listen(QHostAddress(QHostAddress::LocalHost));
    ZSocket hClient = ZSocket::Connect(QHostAddress(QHostAddress::LocalHost), hListener.LocalPort());
    return {std::move(hClient), hListener.Accept()};
}

// A whole frame: its header followed by p_hPayload.
inline QByteArray Frame(qint32 p_nType, const QByteArray& p_hPayload = {})
{
    const ZMsgHeader stHeader{p_nType, static_cast<qint32>(8 + p_hPayload.size())};
    return stHeader.GetBytes() + p_hPayload;
}
