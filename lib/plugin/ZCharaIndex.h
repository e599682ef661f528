#pragma once

#include "ZMessageLibExport.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// One entry of the character index "chara.zdx": a character module's file name and its display
// position. The file is a plain run of 72-byte records, little-endian:
//     0   4  byte length of the name, 0 to 64
//     4  64  the name in UTF-16LE, zero padded
//    68   4  the display order, 32-bit signed
class ZM_EXPORT ZCharaIndex
{
public:
    // Display position; smaller comes first.
    qint32 m_nOrder = 0;
    // The module's file name, as OpenPlugin takes it; at most 32 UTF-16 code units.
    QString m_sName;

    // Reads one record from the 72 bytes at p_nOffset. A length field outside 0 to 64 (a damaged
    // record) is not trusted: the name is then the name field up to its first zero code unit, so
    // nothing beyond the record is read. An odd length drops the last, incomplete code unit.
    // Throws ZArgumentError when the 72 bytes are not all inside p_hArrayByte.
    void SetBytes(const QByteArray& p_hArrayByte, qint32 p_nOffset);
    // Appends one 72-byte record. The name is cut to 32 code units (64 bytes), one fewer when the
    // cut would split a surrogate pair; the length field holds the bytes kept. Throws ZError when
    // the device does not take all 72 bytes.
    void WriteBytes(QIODevice& p_hBinWriter) const;

    static qint32 GetSize() { return 72; }
};
