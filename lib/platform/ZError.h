#pragma once

#include "ZMessageLibExport.h"

#include <QString>

#include <stdexcept>

// A failure inside an operation, carrying the message that the operation's error line shows.
// Operations throw it and catch it where they report failure as a result and a trace line.
class ZM_EXPORT ZError : public std::runtime_error
{
public:
    explicit ZError(const QString& p_sMessage)
        : std::runtime_error(p_sMessage.toStdString()), m_sMessage(p_sMessage)
    {
    }

    const QString& Message() const noexcept { return m_sMessage; }

private:
    QString m_sMessage;
};

// An argument the caller should not have passed (an absent text, a position outside a list).
class ZM_EXPORT ZArgumentError : public ZError
{
public:
    using ZError::ZError;
};

// The message of any exception, for an error line: ZError's own text, what() of the others.
QString ZErrorMessage(const std::exception& p_hError);
