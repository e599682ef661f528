#pragma once

#include "ZMessageLibExport.h"

#include "message/ZSendRecvIndex.h"

#include <QString>

// Reads the "X-ZMessenger-" lines of a received message's header into a new index record.
//
// The header is read line by line (lines end at CR LF, LF or CR; folded lines are lines of their
// own). A line counts only if it contains ": "; its name is the text before the first ": ",
// compared without regard to case, and its value the text after it, untrimmed. Lines with other
// names are ignored; of two lines with one name the later wins.
//
//     X-ZMessenger-Id        m_sMsgID         the value
//     X-ZMessenger-From      m_sFrom          the text between the first "(" and the last ")"
//     X-ZMessenger-To        m_sTo            the same for each ","-separated item, joined by "、";
//                                             items without such a pair are skipped
//     X-ZMessenger-Size      m_nBalloonWidth, two integers separated by ","; any other number of
//                            m_nBalloonHeight items leaves the size as it was
//     X-ZMessenger-Plugin    m_sPluginName    the value
//     X-ZMessenger-Speed     m_nSpeed         integer
//     X-ZMessenger-Hosyu     m_nCryptMode     integer
//     X-ZMessenger-Date      m_sDate          the value
//     X-ZMessenger-BodyType  m_nBodyType      integer
//     X-ZMessenger-MsgType   m_nMsgType       integer
//
// Integers are decimal, 32-bit, with an optional sign and white space around them. The record's
// m_nSendRecv is 1; the fields that describe where the message is stored stay empty.
class ZM_EXPORT ZRecvHeader
{
public:
    // The record of p_sHeader. Throws ZError when an integer value cannot be read.
    static ZSendRecvIndex Analyze(const QString& p_sHeader);

    // The text from the first "(" to the last ")" of p_sItem, excluded; null when either is
    // missing or the ")" does not come after the "(".
    static QString NameInParentheses(const QString& p_sItem);
    // p_sValue as a decimal 32-bit integer; throws ZError when it is not one.
    static qint32 ParseInteger(const QString& p_sValue);
};
