#pragma once

#include <QString>

#include <stdexcept>

// A peer that does not keep to the conversation of the messenger: a frame out of order, sizes
// that do not add up, a wrong token. Its text is the reason that goes back in the NG frame.
class ZProtocolError : public std::runtime_error
{
public:
    explicit ZProtocolError(const QString& p_sReason) : std::runtime_error(p_sReason.toStdString()) {}
    QString Reason() const { return QString::fromStdString(what()); }
};
