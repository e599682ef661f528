#pragma once

#include <QString>

#include <optional>

// Where a messenger listens: a host (a name, an IPv4 or an IPv6 address) and a TCP port.
// Its text form is host:port, with an IPv6 address in brackets: [::1]:34344.
struct ZPeerAddress
{
    QString m_sHost;
    quint16 m_nPort = 0;

    // The address written as host:port; none when the text is not of that form or the port is
    // not a number from 1 to 65535.
    static std::optional<ZPeerAddress> Parse(const QString& p_sText);
    QString ToString() const;

    friend bool operator==(const ZPeerAddress&, const ZPeerAddress&) = default;
};
