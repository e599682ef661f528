#pragma once

#include <QByteArray>
#include <QString>

// The frames the messengers exchange beyond the library's reply frames, built and read whole.
// Every text travels in UTF-16LE; every frame starts with its 8-byte header (type, whole size).
//
//     UID   header, the connection token the receiver issued (32 characters)
//     MSG   ZMsgMessage (header size h, body size b), h bytes of header text, b bytes of body text
//     ATC   ZMsgAttach (name, size n, travelling size n), n bytes of content
//     Quit  header only: the sender has sent its whole message
//
// Attachments travel as they are: their travelling size equals their size.
// The readers throw ZProtocolError with the reason for the peer when a frame is not of the form
// above; a frame's header has already been checked by ZReceiver (8 bytes up to its largest
// frame).
class ZMessengerFrames
{
public:
    static QByteArray UidFrame(const QString& p_sToken);
    static QByteArray MessageFrame(const QString& p_sHeader, const QString& p_sBody);
    static QByteArray AttachFrame(const QString& p_sFileName, const QByteArray& p_hContent);
    static QByteArray QuitFrame();
    // The bytes a frame adds around a message's texts or an attachment's content.
    static constexpr qint32 MessageOverhead() { return 16; }
    static constexpr qint32 AttachOverhead() { return 532; }

    // The frame's type (a ZMsgType value).
    static qint32 Type(const QByteArray& p_hFrame);
    static QString ReadUid(const QByteArray& p_hFrame);
    static void ReadMessage(const QByteArray& p_hFrame, QString& p_sHeader, QString& p_sBody);
    static void ReadAttach(const QByteArray& p_hFrame, QString& p_sFileName, QByteArray& p_hContent);
    // The reason text of an NG frame.
    static QString ReadReason(const QByteArray& p_hFrame);

    static QByteArray EncodeText(const QString& p_sText);
    // Throws ZProtocolError when the byte count is odd.
    static QString DecodeText(const char* p_pData, qsizetype p_nSize);
};
