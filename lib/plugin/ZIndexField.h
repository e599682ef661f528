#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The two field shapes of the fixed-size index records of the plug-in directory: a little-endian
// 32-bit integer, and a name stored as a byte length followed by a 64-byte UTF-16LE field.
namespace ZIndexField {

// Width in bytes of a stored name: its 4-byte length and its 64-byte text field.
inline constexpr qint32 NameFieldSize = 64;
inline constexpr qint32 NameSize = 4 + NameFieldSize;

// Throws ZArgumentError unless p_nSize bytes from p_nOffset lie inside p_hBytes.
void CheckRange(const QByteArray& p_hBytes, qint32 p_nOffset, qint32 p_nSize);

// Reads a little-endian 32-bit integer; the caller has checked the range.
qint32 ReadInt32(const QByteArray& p_hBytes, qint32 p_nOffset);
// Reads a stored name (length, then field) at p_nOffset; the caller has checked the range. A
// length outside 0 to 64 reads the field up to its first zero code unit; an odd one drops the
// incomplete last code unit.
QString ReadName(const QByteArray& p_hBytes, qint32 p_nOffset);

// Appends a little-endian 32-bit integer.
void AppendInt32(QByteArray& p_hBytes, qint32 p_nValue);
// Appends a stored name: cut to 32 code units (31 when the cut would split a surrogate pair),
// its byte length, then the field zero padded to 64 bytes.
void AppendName(QByteArray& p_hBytes, const QString& p_sName);

// Writes a whole record; throws ZError when the device does not take every byte.
void Write(QIODevice& p_hDevice, const QByteArray& p_hRecord);

} // namespace ZIndexField
