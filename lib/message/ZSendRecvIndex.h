#pragma once

#include "ZMessageLibExport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The index record of one sent or received message: who sent it to whom and when, where its
// text lies in the monthly message file, where its attachments were filed, and how a delivery
// presents it. A new record has every text empty (not null) and every number 0.
//
// Byte image (472 bytes, every integer little-endian). Each text lies in a slot: a 4-byte
// length in bytes, then a fixed number of bytes holding the text in UTF-16LE without byte-order
// mark or terminator, zero-filled behind it. A text longer than its slot is stored cut to the
// slot's capacity (its first code units), never refused.
//
//     offset  width    field               capacity (code units)
//          0  4 + 32   m_sMsgID            16
//         36  4 + 32   m_sFrom             16
//         72  4 + 128  m_sTo               64
//        204  4 + 40   m_sDate             20
//        248  4 + 64   m_sFileName         32
//        316  4 + 64   m_sPluginName       32
//        384  4 + 40   m_sAttachDir        20
//        428  4 each   m_nBalloonWidth, m_nBalloonHeight, m_nSpeed, m_nCryptMode,
//                      m_nFileOffset, m_nFileSize, m_nBodyType, m_nMsgType, m_nSendRecv
//        464  8        m_nAddress
//
// A damaged image may hold a slot length below 0 or beyond the slot: reading never leaves the
// slot. A negative length reads as an empty text, a length beyond the capacity as the whole
// slot, and an odd length drops its last half code unit. The record is kept, so one damaged
// record does not hide the others of its file.
//
// A plain value type; any thread may use its own copies.
class ZM_EXPORT ZSendRecvIndex
{
public:
    // Capacities of the text slots, in bytes.
    static constexpr int MsgIDBytes = 32;
    static constexpr int FromBytes = 32;
    static constexpr int ToBytes = 128;
    static constexpr int DateBytes = 40;
    static constexpr int FileNameBytes = 64;
    static constexpr int PluginNameBytes = 64;
    static constexpr int AttachDirBytes = 40;

    // The size of the byte image: 472.
    static constexpr int GetSize() { return 472; }

    // Appends the 472-byte image to p_hWriter.
    void WriteBytes(QByteArray& p_hWriter) const;
    // Fills every field from the 472 bytes at p_nOffset of p_hBytes. A text field that already
    // holds its slot's text keeps it, so filling a copy of the previous record of a list shares
    // the texts that repeat (the sender, the message file, the plug-in) instead of copying them.
    // Throws ZArgumentError, and changes nothing, when those bytes do not all lie inside p_hBytes.
    void SetFromBytes(QByteArrayView p_hBytes, qsizetype p_nOffset);
    // Appends one record to p_hRecords for each whole 472-byte image of p_hImages, a run read
    // from one list (bytes behind the last whole image are left). A text equal to the one of the
    // record before it shares that record's text; the others are copied into one allocation
    // shared by the run's records, so a long list does not cost an allocation per text.
    static void AppendFromImages(QByteArrayView p_hImages, QList<ZSendRecvIndex>& p_hRecords);

    // Appends one text slot of 4 + p_nMax bytes: the length (the encoding's byte count, at most
    // p_nMax), then the encoding cut or zero-padded to p_nMax bytes. p_nMax must be even and >= 0.
    static void WriteBytesLen(QByteArray& p_hWriter, int p_nMax, const QString& p_s);
    // Reads the text of the slot of 4 + p_nMax bytes at p_nOffset, as described above for
    // damaged lengths. Throws ZArgumentError when the slot does not lie inside p_hBytes.
    static QString SetFromBytesLen(QByteArrayView p_hBytes, qsizetype p_nOffset, int p_nMax);

    bool operator==(const ZSendRecvIndex&) const = default;

    QString m_sMsgID = QStringLiteral("");       // message identifier
    QString m_sFrom = QStringLiteral("");        // sender as shown; for a notice of new mail the number of new mails
    QString m_sTo = QStringLiteral("");          // recipients as shown, joined by "、"
    QString m_sDate = QStringLiteral("");        // date text of the viewer's date column
    QString m_sFileName = QStringLiteral("");    // message file that holds the text, e.g. 200801_00.zxt
    QString m_sPluginName = QStringLiteral("");  // character plug-in that delivers the message
    QString m_sAttachDir = QStringLiteral("");   // attachment folder below the attachment root, e.g. 200801\20080115\0000; empty for none
    qint32 m_nBalloonWidth = 0;  // balloon and viewer pane width, pixels
    qint32 m_nBalloonHeight = 0; // balloon and viewer pane height, pixels
    qint32 m_nSpeed = 0;         // placement code; 2 puts the door near the right edge of the screen
    qint32 m_nCryptMode = 0;     // password mode; 2 delivers the message sealed
    qint32 m_nFileOffset = 0;    // byte offset of the text in its message file
    qint32 m_nFileSize = 0;      // byte length of the text in its message file
    qint32 m_nBodyType = 0;      // 0 HTML, 1 plain text, 4 rich text
    qint32 m_nMsgType = 0;       // 1 a notice of new mail; anything else a message
    qint32 m_nSendRecv = 0;      // 0 sent, 1 received
    qint64 m_nAddress = 0;       // IPv4 address of the delivering peer, first octet in the lowest byte; 0 for none

private:
    // Reads the numbers that follow the text slots, from p_pNumbers on.
    void SetNumbers(const char* p_pNumbers);
};
