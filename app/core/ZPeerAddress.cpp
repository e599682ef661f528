/*
 * Turns a peer's address from text into host and port and back; a host with colons is bracketed in
 * the text and bare in the struct.
 */
#include "ZPeerAddress.h"

std::optional<ZPeerAddress> ZPeerAddress::Parse(const QString& p_sText)
{
    const QString sText = p_sText.trimmed();
    // The last colon ends the host, since an IPv6 host has colons itself: [::1]:34344 splits into
    // [::1] and 34344.
    const qsizetype nColon = sText.lastIndexOf(QLatin1Char(':'));
    if (nColon <= 0)
        return std::nullopt;
    QString sHost = sText.left(nColon);
    if (sHost.startsWith(QLatin1Char('[')) && sHost.endsWith(QLatin1Char(']')))
        sHost = sHost.mid(1, sHost.size() - 2);
    else if (sHost.contains(QLatin1Char(':')))
        return std::nullopt; // an IPv6 address needs its brackets, or its port is ambiguous
    bool bOk = false;
    const uint nPort = sText.mid(nColon + 1).toUInt(&bOk);
    if (!bOk || nPort == 0 || nPort > 65535 || sHost.isEmpty())
        return std::nullopt;
    return ZPeerAddress{sHost, static_cast<quint16>(nPort)};
}

QString ZPeerAddress::ToString() const
{
    if (m_sHost.contains(QLatin1Char(':')))
        return QStringLiteral("[%1]:%2").arg(m_sHost).arg(m_nPort);
    return QStringLiteral("%1:%2").arg(m_sHost).arg(m_nPort);
}
