#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// A fixed-size index record naming a piece of text art and its file. The library defines the
// record only; nothing in it reads or writes such files. 136 bytes, little-endian:
//     0   4  byte length of the name, 0 to 64
//     4  64  the name in UTF-16LE, zero padded
//    68   4  byte length of the file name, 0 to 64
//    72  64  the file name in UTF-16LE, zero padded
// Both names follow the same rules as the name of ZCharaIndex.
class ZAsciiArtIndex
{
public:
    QString m_sName;
    QString m_sFileName;

    // Reads one record from the 136 bytes at p_nOffset; throws ZArgumentError when they are not
    // all inside p_hArrayByte.
    void SetBytes(const QByteArray& p_hArrayByte, qint32 p_nOffset);
    // Appends one 136-byte record; throws ZError when the device does not take it all.
    void WriteBytes(QIODevice& p_hBinWriter) const;

    static qint32 GetSize() { return 136; }
};
