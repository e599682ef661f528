// The smallest host: it stores one received message the way a host stores what a peer sent, then
// plays its delivery and ends when the door has closed. It receives nothing; a real host gets the
// header and body from a connection (see the reference messenger under app/).
//
//     zm-minimal-host            a message: a double-click makes the character talk it, and
//                                its menu sends it back
//     zm-minimal-host --notice   a notice of new mail, which leaves by itself
#include "message/ZSendRecvIndex.h"
#include "message/ZSendRecvManager.h"
#include "platform/ZScreen.h"
#include "plugin/ZPluginManager.h"
#include "stage/ZCharaManager.h"

#include <QApplication>
#include <QDateTime>

#include <cstdio>

int main(int argc, char** argv)
{
    // On a Wayland desktop the stage plays on XWayland, where it can place its windows.
    ZScreen::UseX11WhereAvailable();
    QApplication app(argc, argv);
    const bool bNotice = app.arguments().contains(QStringLiteral("--notice"));

    // What a peer sends: the header lines and the body of one message.
    const QString sHeader = QStringLiteral("X-ZMessenger-From: 見本さん\r\nX-ZMessenger-To: あなた");
    const QString sBody = QStringLiteral("こんにちは。\r\nこれは見本のメッセージです。");

    ZSendRecvIndex hIndex;
    hIndex.m_sMsgID = QStringLiteral("example-1");
    hIndex.m_sFrom = bNotice ? QStringLiteral("1") : QStringLiteral("見本さん");
    hIndex.m_sTo = QStringLiteral("あなた");
    hIndex.m_sDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    hIndex.m_sPluginName = ZPluginManager::GetDefaultPluginName();
    hIndex.m_nBalloonWidth = 320;
    hIndex.m_nBalloonHeight = 200;
    hIndex.m_nBodyType = 1; // plain text
    hIndex.m_nMsgType = bNotice ? 1 : 0;
    hIndex.m_nSendRecv = 1; // received

    // Store it: the text into the message log, then its record into the receive list.
    if (!ZSendRecvManager::SaveData(sHeader, sBody, hIndex.m_nFileOffset, hIndex.m_nFileSize, hIndex.m_sFileName,
                                    hIndex.m_nSendRecv)
        || !ZSendRecvManager::AppendIndex(hIndex, sHeader, sBody)) {
        std::fprintf(stderr, "zm-minimal-host: the message could not be stored; the trace log says why\n");
        return 1;
    }

    // Deliver it without blocking: the host's own event loop keeps running.
    ZCharaManager hDelivery(hIndex, sHeader, sBody);
    QObject::connect(&hDelivery, &ZCharaManager::Finished, &app, &QApplication::quit);
    hDelivery.Play();
    return app.exec();
}
