/*
 * Builds and sends the reply frames: an 8-byte header, then a UTF-16LE payload when there is one.
 * The public operations share one helper that throws on failure, and run it inside ZTraceGuard,
 * which turns the outcome into the result they return.
 */
#include "message/ZMsgSender.h"

#include "config/ZTraceGuard.h"
#include "message/ZMsgHeader.h"
#include "message/ZMsgType.h"
#include "platform/ZSocket.h"
#include "platform/ZUtf16Le.h"

#include <QUuid>

namespace {

// Sends a header announcing p_hPayload, then the payload (if any) in a second send.
void SendFrame(const ZSocket& p_hSocket, ZMsgType p_nType, const QByteArray& p_hPayload = {})
{
    ZMsgHeader stHeader;
    stHeader.m_nType = p_nType;
    // The announced size counts the header too: a five-character reason encodes to 10 bytes and
    // gives 18, an empty one gives 8 and no second send.
    stHeader.m_nSize = static_cast<qint32>(ZMsgHeader::GetSize() + p_hPayload.size());
    p_hSocket.Send(stHeader.GetBytes());
    if (!p_hPayload.isEmpty())
        p_hSocket.Send(p_hPayload);
}

} // namespace

bool ZMsgSender::SendOK(const ZSocket& p_hSocket)
{
    return ZTraceGuard(QStringLiteral("成功送信時にエラーが発生しました。{0}"),
                       [&] { SendFrame(p_hSocket, ZMsgType_OK); });
}

bool ZMsgSender::SendNG(const ZSocket& p_hSocket, const QString& p_sDesc)
{
    return ZTraceGuard(QStringLiteral("失敗送信時にエラーが発生しました。{0}"),
                       [&] { SendFrame(p_hSocket, ZMsgType_NG, ZUtf16Le::Encode(p_sDesc)); });
}

QString ZMsgSender::SendConnectOK(const ZSocket& p_hSocket)
{
    QString sToken;
    ZTraceGuard(QStringLiteral("コネクト成功送信時にエラーが発生しました。{0}"), [&] {
        const QString sNewToken = QUuid::createUuid().toString(QUuid::Id128);
        SendFrame(p_hSocket, ZMsgType_OK, ZUtf16Le::Encode(sNewToken));
        // Set only after both sends succeeded, so a throw leaves the null string that reports
        // failure.
        sToken = sNewToken;
    });
    return sToken;
}

bool ZMsgSender::SendQuit(const ZSocket& p_hSocket)
{
    return ZTraceGuard(QStringLiteral("終了送信時にエラーが発生しました。{0}"),
                       [&] { SendFrame(p_hSocket, ZMsgType_Quit); });
}
