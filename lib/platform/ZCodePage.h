#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 (Japanese, Shift_JIS with its vendor extensions), through iconv's "CP932".
namespace ZCodePage {

// Encodes a text in code page 932. A character the code page cannot encode becomes "?", one per
// character (a surrogate pair counts as one), so a line keeps its length in characters.
QByteArray ToCp932(const QString& p_sText);
// Decodes code page 932 bytes. A byte sequence that is not valid becomes U+FFFD.
QString FromCp932(const QByteArray& p_hBytes);

} // namespace ZCodePage
