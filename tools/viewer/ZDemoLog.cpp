/*
 * Builds a set of messages from a counter and passes each one to the store. Fill counts up, and
 * StoreOne derives sender, direction, body type, topic, time and balloon size from each number, so
 * apart from the dates every run makes the same messages. A body helper and Header produce the
 * texts, the save calls complete the index record, and AppendIndex takes it last. The first
 * refusal ends the run with its reason in p_sError; messages stored before it stay.
 */
#include "ZDemoLog.h"

#include "message/ZSendRecvIndex.h"
#include "message/ZSendRecvManager.h"

#include <QDateTime>
#include <QStringList>

namespace {

struct ZDemoPeer
{
    const char* szName;
    const char* szAddress;
    qint64 nAddress; // first octet in the lowest byte
};

const ZDemoPeer s_hPeers[] = {
    {"Red", "red@example.net", 0x0A01A8C0},   // 192.168.1.10
    {"Blue", "blue@example.net", 0x1401A8C0}, // 192.168.1.20
    {"佐藤", "sato@example.jp", 0x05000A0A},   // 10.10.0.5
};

// StoreOne picks from this array with p_n % 6 and from s_hPeers with p_n % 3, so a change to
// either length needs the same change there.
const char* const s_hTopics[] = {"打ち合わせ", "週報", "お昼ごはん", "release notes", "旅行の写真", "Meeting"};

QString PlainBody(int p_n, const QString& p_sTopic)
{
    // The first arg call fills both places marked %1. The hour runs from 9 to 16; message 10 gets
    // 9 + 10 % 8 = 11.
    return QStringLiteral("%1 について。\r\n\r\n明日の%1は%2時からです。\r\n"
                          "Please bring the notes (No. %3).\r\nよろしくお願いします。\r\n")
        .arg(p_sTopic)
        .arg(9 + p_n % 8)
        .arg(p_n);
}

QString RichBody(int p_n, const QString& p_sTopic)
{
    // RTF carries non-ASCII characters as \u escapes.
    QString sTopic;
    for (const QChar ch : p_sTopic)
        sTopic += ch.unicode() < 0x80 ? QString(ch) : QStringLiteral("\\u%1?").arg(qint16(ch.unicode()));
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Sans;}}{\\colortbl;\\red192\\green48\\blue48;}\\f0\\fs20 "
                          "{\\b %1} No. %2\\par The {\\i agenda} is {\\cf1 ready}.\\par ABC abc\\par}")
        .arg(sTopic)
        .arg(p_n);
}

QString HtmlBody(int p_n, const QString& p_sTopic)
{
    return QStringLiteral("<p><b>%1</b> No. %2</p><p>HTML の<span style=\"color:#3060c0\">お知らせ</span>です。</p>")
        .arg(p_sTopic.toHtmlEscaped())
        .arg(p_n);
}

QString Header(const QString& p_sFrom, const QString& p_sFromAddress, const QString& p_sTo, qint32 p_nBodyType,
               const QString& p_sDate)
{
    return QStringLiteral("X-ZMessenger-From: %1 (%2)\r\nX-ZMessenger-To: me@example.org (%3)\r\n"
                          "X-ZMessenger-Date: %4\r\nX-ZMessenger-BodyType: %5\r\n")
        .arg(p_sFromAddress, p_sFrom, p_sTo, p_sDate)
        .arg(p_nBodyType);
}

bool StoreOne(int p_n, QString& p_sError)
{
    const ZDemoPeer& stPeer = s_hPeers[p_n % 3];
    const bool bReceived = p_n % 4 != 3;
    // Every sender sends every kind of body in turn.
    const qint32 nBodyType = QList<qint32>{1, 4, 1, 0}.at(p_n / 3 % 4);
    const QString sTopic = QString::fromUtf8(s_hTopics[p_n % 6]);
    // Messages lie 90 minutes apart and all in the past: number 0 is 54 hours old, number 35 an
    // hour and a half.
    const QDateTime dtWhen = QDateTime::currentDateTime().addSecs(qint64(p_n - ZDemoLog::MessageCount) * 5400);

    ZSendRecvIndex hIndex;
    hIndex.m_sMsgID = QStringLiteral("demo%1").arg(p_n, 4, 10, QLatin1Char('0'));
    hIndex.m_sFrom = bReceived ? QString::fromUtf8(stPeer.szName) : QStringLiteral("me");
    hIndex.m_sTo = bReceived ? QStringLiteral("me") : QString::fromUtf8(stPeer.szName);
    hIndex.m_sDate = dtWhen.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    hIndex.m_sPluginName = QStringLiteral("ZMPPombo");
    hIndex.m_nBodyType = nBodyType;
    hIndex.m_nSendRecv = bReceived ? 1 : 0;
    hIndex.m_nAddress = bReceived ? stPeer.nAddress : 0;
    // Most messages were delivered in a balloon of their own size; a few have none stored.
    hIndex.m_nBalloonWidth = p_n % 7 == 5 ? 0 : 300 + (p_n % 3) * 60;
    hIndex.m_nBalloonHeight = p_n % 7 == 5 ? 0 : 200 + (p_n % 4) * 40;

    const QString sBody = nBodyType == 4 ? RichBody(p_n, sTopic) : nBodyType == 0 ? HtmlBody(p_n, sTopic) : PlainBody(p_n, sTopic);
    const QString sHeader = Header(QString::fromUtf8(stPeer.szName), QString::fromUtf8(stPeer.szAddress), hIndex.m_sTo,
                                   nBodyType, hIndex.m_sDate);
    // Must come before AppendIndex, because the record's file offset, size and name are set
    // nowhere else.
    if (!ZSendRecvManager::SaveData(sHeader, sBody, hIndex.m_nFileOffset, hIndex.m_nFileSize, hIndex.m_sFileName,
                                    hIndex.m_nSendRecv)) {
        p_sError = QStringLiteral("the message file refused message %1").arg(p_n);
        return false;
    }
    // Picks messages 0, 5, 10, 20, 25 and 30; 15 and 35 are sent ones and get no files.
    if (bReceived && p_n % 5 == 0) {
        const QList<QByteArray> hFiles = {QByteArray("agenda\r\n1. welcome\r\n2. plans\r\n"), QByteArray(2048, 'x')};
        if (!ZSendRecvManager::SaveAttachForReceiveLog(hFiles, {QStringLiteral("agenda.txt"), QStringLiteral("photo.jpg")},
                                                       hIndex.m_sAttachDir)) {
            p_sError = QStringLiteral("the attachment folder refused message %1").arg(p_n);
            return false;
        }
    }
    if (!ZSendRecvManager::AppendIndex(hIndex, sHeader, sBody)) {
        p_sError = QStringLiteral("the index refused message %1").arg(p_n);
        return false;
    }
    return true;
}

} // namespace

bool ZDemoLog::Fill(QString& p_sError)
{
    for (int n = 0; n < MessageCount; ++n) {
        if (!StoreOne(n, p_sError))
            return false;
    }
    return true;
}
