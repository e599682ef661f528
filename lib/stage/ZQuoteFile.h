#pragma once

#include <QString>

// The quote file, "Temporary/__quote__" in the user data directory: the quoted message body as
// UTF-16 little-endian code units, without byte-order mark or terminator. Each quote replaces
// it; the delivery writes it whole and closes it before telling the host, which then reads it.
class ZQuoteFile
{
public:
    // The largest quote a host reads; a bigger file is refused rather than read into memory.
    static constexpr qint64 MaxBytes = 64 * 1024 * 1024;

    static QString Path();
    // Replaces the file with p_sText, creating the folder when needed. The new contents appear
    // in one step, so a host reading at the same moment sees the old quote or the new one.
    // Throws ZError with the reason when the file cannot be written.
    static void Write(const QString& p_sText);
    // Reads the quote into p_sText; false, with the reason in p_sError, when it cannot.
    static bool Read(QString& p_sText, QString& p_sError);
};
