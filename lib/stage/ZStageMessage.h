#pragma once

#include <QString>

// What a delivery takes from a received message's index record.
struct ZStageMessage
{
    QString sFrom;            // sender text
    QString sTo;              // recipients text
    QString sDate;            // date text, first line of the small balloon
    qint32 nBalloonWidth = 315;
    qint32 nBalloonHeight = 223;
    qint32 nBodyType = 1;     // 0 HTML, 1 plain text, 4 rich text
    qint32 nMsgType = 0;      // 1: a notice of new mail
    QString sPluginName;      // file name of the character module
    qint32 nSpeed = 0;        // 2: the door stands on the right
    qint32 nCryptMode = 0;    // 2: sealed, delivered with the companion
    qint32 nSendRecv = 1;
    QString sAttachDir;       // stored attachment folder text
};
