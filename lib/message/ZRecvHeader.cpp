/*
 * Turns the header text of a received message into an index record. The text is cut into lines,
 * each line into a name and a value at its first ": ", and the name selects the field that the
 * value fills, directly or through the parsers for parenthesised names and integers. Lines that do
 * not split or have another name are passed over, but an unreadable integer throws and ends the
 * whole analysis.
 */
#include "message/ZRecvHeader.h"

#include "platform/ZError.h"

#include <QRegularExpression>

#include <optional>

namespace {

struct HeaderLine
{
    QString sName;
    QString sValue;
};

// The name and value of a line; none for a line without ": ".
std::optional<HeaderLine> SplitLine(const QString& p_sLine)
{
    // The first ": " ends the name, so later ones stay in the value: "X-ZMessenger-Id: a: b" gives
    // "a: b".
    const qsizetype nColon = p_sLine.indexOf(QLatin1String(": "));
    if (nColon < 0)
        return std::nullopt;
    return HeaderLine{p_sLine.left(nColon), p_sLine.mid(nColon + 2)};
}

// The lines of the header, split at CR LF, LF or CR. Split by hand: a regular expression gives
// up on text that is not valid UTF-16 (a lone surrogate from a peer), and the whole header would
// then read as one line whose value swallows every line after it.
QStringList Lines(const QString& p_sHeader)
{
    QStringList hLines;
    qsizetype nStart = 0;
    const qsizetype nLength = p_sHeader.size();
    for (qsizetype i = 0; i < nLength; ++i) {
        const QChar c = p_sHeader.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        hLines.append(p_sHeader.mid(nStart, i - nStart));
        // CR LF is one line end: the LF is skipped here, or it would end a second, empty line.
        if (c == QLatin1Char('\r') && i + 1 < nLength && p_sHeader.at(i + 1) == QLatin1Char('\n'))
            ++i;
        nStart = i + 1;
    }
    // The text behind the last line end is a line as well; it is empty when the header ends with
    // one, and SplitLine then rejects it.
    hLines.append(p_sHeader.mid(nStart));
    return hLines;
}

bool IsName(const QString& p_sName, const char* p_szExpected)
{
    return p_sName.compare(QLatin1String(p_szExpected), Qt::CaseInsensitive) == 0;
}

QString Recipients(const QString& p_sValue)
{
    QStringList hNames;
    for (const QString& sItem : p_sValue.split(QLatin1Char(','))) {
        const QString sName = ZRecvHeader::NameInParentheses(sItem);
        // Tested for null, not for empty: an item without parentheses is skipped, while "()" still
        // adds an empty name to the list.
        if (!sName.isNull())
            hNames.append(sName);
    }
    return hNames.join(QStringLiteral("、"));
}

} // namespace

QString ZRecvHeader::NameInParentheses(const QString& p_sItem)
{
    const qsizetype nOpen = p_sItem.indexOf(QLatin1Char('('));
    const qsizetype nClose = p_sItem.lastIndexOf(QLatin1Char(')'));
    // With nOpen at 0 or more, the second test also catches a missing ")" (-1). Nested pairs stay
    // whole: "Taro (Sales (East))" gives "Sales (East)".
    if (nOpen < 0 || nClose < nOpen)
        return QString();
    return p_sItem.mid(nOpen + 1, nClose - nOpen - 1);
}

qint32 ZRecvHeader::ParseInteger(const QString& p_sValue)
{
    static const QRegularExpression s_hPattern(QStringLiteral("^[+-]?[0-9]+$"));
    const QString sTrimmed = p_sValue.trimmed();
    bool bOk = false;
    // bOk stays false when the pattern does not match and becomes false when toInt() overflows, so
    // one test below covers both: "12px" and "2147483648" throw, " +15 " gives 15.
    const qint32 nValue = s_hPattern.match(sTrimmed).hasMatch() ? sTrimmed.toInt(&bOk) : 0;
    if (!bOk)
        throw ZError(QStringLiteral("\"%1\" is not a 32-bit decimal integer.").arg(p_sValue));
    return nValue;
}

ZSendRecvIndex ZRecvHeader::Analyze(const QString& p_sHeader)
{
    ZSendRecvIndex hIndex;
    hIndex.m_nSendRecv = 1;
    for (const QString& sLine : Lines(p_sHeader)) {
        const std::optional<HeaderLine> hSplit = SplitLine(sLine);
        if (!hSplit)
            continue;
        const HeaderLine& hLine = *hSplit;
        const QString& sValue = hLine.sValue;
        if (IsName(hLine.sName, "X-ZMessenger-Id")) {
            hIndex.m_sMsgID = sValue;
        } else if (IsName(hLine.sName, "X-ZMessenger-From")) {
            hIndex.m_sFrom = NameInParentheses(sValue);
            // A sender without parentheses becomes empty instead of null, as in a new record.
            if (hIndex.m_sFrom.isNull())
                hIndex.m_sFrom = QStringLiteral("");
        } else if (IsName(hLine.sName, "X-ZMessenger-To")) {
            hIndex.m_sTo = Recipients(sValue);
        } else if (IsName(hLine.sName, "X-ZMessenger-Size")) {
            const QStringList hItems = sValue.split(QLatin1Char(','));
            // "320,240" sets width 320 and height 240; "320" or "1,2,3" is passed over without an
            // error, unlike two items of which one is not an integer.
            if (hItems.size() == 2) {
                const qint32 nWidth = ParseInteger(hItems[0]);
                hIndex.m_nBalloonHeight = ParseInteger(hItems[1]);
                hIndex.m_nBalloonWidth = nWidth;
            }
        } else if (IsName(hLine.sName, "X-ZMessenger-Plugin")) {
            hIndex.m_sPluginName = sValue;
        } else if (IsName(hLine.sName, "X-ZMessenger-Speed")) {
            hIndex.m_nSpeed = ParseInteger(sValue);
        } else if (IsName(hLine.sName, "X-ZMessenger-Hosyu")) {
            hIndex.m_nCryptMode = ParseInteger(sValue);
        } else if (IsName(hLine.sName, "X-ZMessenger-Date")) {
            hIndex.m_sDate = sValue;
        } else if (IsName(hLine.sName, "X-ZMessenger-BodyType")) {
            hIndex.m_nBodyType = ParseInteger(sValue);
        } else if (IsName(hLine.sName, "X-ZMessenger-MsgType")) {
            hIndex.m_nMsgType = ParseInteger(sValue);
        }
    }
    return hIndex;
}
