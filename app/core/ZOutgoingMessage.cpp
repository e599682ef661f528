/*
 * Turns an outgoing message into what travels: the header text and the attachments read into
 * memory. ReplyPortOf does the reverse for one line, taking the port to answer at from a header
 * that BuildHeader wrote on the other side. The two must therefore agree on the form of the From
 * line.
 */
#include "ZOutgoingMessage.h"

#include "ZMessengerFrames.h"

#include "message/ZReceiver.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <stdexcept>

namespace {

// Names travel inside "(...)": a parenthesis of the name itself would end it early.
QString InParentheses(QString p_sName)
{
    // "Ann (home)" becomes "(Ann [home])".
    p_sName.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
    // A line break in a name would end the header line early and turn the rest of the name into a
    // line of its own.
    p_sName.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return QStringLiteral("(%1)").arg(p_sName);
}

} // namespace

QString ZOutgoingMessage::NewMessageId()
{
    // Id128 gives 32 hex digits without braces or dashes; the first 16 of them make the id.
    return QUuid::createUuid().toString(QUuid::Id128).left(16);
}

qint64 ZOutgoingMessage::MaxAttachmentSize()
{
    // The whole frame has to fit into MaxFrameSize, so the 532 bytes in front of the content are
    // taken off.
    return ZReceiver::MaxFrameSize - ZMessengerFrames::AttachOverhead();
}

QString ZOutgoingMessage::BuildHeader(const QString& p_sId, const QDateTime& p_hNow) const
{
    const QString sTo = m_stTo.ToString();
    // A recipient without a name is shown by address.
    const QString sToName = m_sToName.trimmed().isEmpty() ? sTo : m_sToName;
    QString sHeader;
    auto fnLine = [&sHeader](const char* p_szName, const QString& p_sValue) {
        sHeader += QLatin1String(p_szName) + QLatin1String(": ") + p_sValue + QLatin1String("\r\n");
    };
    fnLine("X-ZMessenger-Id", p_sId);
    // ReplyPortOf matches this form, "port 34344 (Ann)", including the blank after the number;
    // change both together.
    fnLine("X-ZMessenger-From", QStringLiteral("port %1 %2").arg(m_nReplyPort).arg(InParentheses(m_sFromName)));
    fnLine("X-ZMessenger-To", sTo + QLatin1Char(' ') + InParentheses(sToName));
    fnLine("X-ZMessenger-Size", QStringLiteral("%1, %2").arg(m_nBalloonWidth).arg(m_nBalloonHeight));
    fnLine("X-ZMessenger-Plugin", m_sPluginName);
    fnLine("X-ZMessenger-Speed", QString::number(m_nSpeed));
    fnLine("X-ZMessenger-Hosyu", QString::number(m_bSealed ? 2 : 0));
    fnLine("X-ZMessenger-Date", p_hNow.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    fnLine("X-ZMessenger-BodyType", QString::number(m_nBodyType));
    fnLine("X-ZMessenger-MsgType", QStringLiteral("0"));
    return sHeader;
}

QList<std::pair<QString, QByteArray>> ZOutgoingMessage::ReadAttachments() const
{
    QList<std::pair<QString, QByteArray>> hList;
    for (const QString& sPath : m_hAttachFiles) {
        QFile hFile(sPath);
        // Checked before opening, so an oversized file is never read into memory. A missing file
        // has size 0, passes here and fails at open.
        if (hFile.size() > MaxAttachmentSize())
            throw std::runtime_error(QStringLiteral("The attachment %1 is larger than %2 bytes.")
                                         .arg(sPath)
                                         .arg(MaxAttachmentSize())
                                         .toStdString());
        if (!hFile.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                QStringLiteral("The attachment %1 cannot be read: %2").arg(sPath, hFile.errorString()).toStdString());
        // The bare file name travels, not the sender's folders.
        hList.append({QFileInfo(sPath).fileName(), hFile.readAll()});
    }
    return hList;
}

quint16 ZOutgoingMessage::ReplyPortOf(const QString& p_sHeader)
{
    // MultilineOption lets ^ match at the start of each line, not just at the start of the header.
    static const QRegularExpression hFrom(QStringLiteral("^X-ZMessenger-From: port (\\d+) "),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    quint16 nPort = 0;
    auto hMatches = hFrom.globalMatch(p_sHeader);
    // A port of 70000 is cut to 65535; digits too long for an unsigned int convert to 0, which
    // callers take as no port, as they do a missing line.
    while (hMatches.hasNext()) // the later line wins, as in the store's reading of the header
        nPort = static_cast<quint16>(qBound(0u, hMatches.next().captured(1).toUInt(), 65535u));
    return nPort;
}
