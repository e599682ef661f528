#pragma once

#include <QByteArray>
#include <QString>

// The code pages of RTF text: what a font's character set means, which bytes start a
// double-byte character, and the decoding of \'hh bytes.
namespace ZRtfCodePage {

inline constexpr int Ansi = 1252;
inline constexpr int Japanese = 932;

// The code page of an RTF font character set (\fcharsetN); 0 for the default character set,
// which leaves the document's code page in force.
int FromCharset(int p_nCharset);
// True when p_nByte starts a two-byte character in a double-byte code page.
bool IsLeadByte(int p_nCodePage, unsigned char p_nByte);
// Decodes bytes of a code page; bytes that are not valid become U+FFFD. An unknown code page
// is read as code page 1252.
QString Decode(const QByteArray& p_hBytes, int p_nCodePage);

} // namespace ZRtfCodePage
