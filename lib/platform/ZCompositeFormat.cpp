/*
 * Expands format texts with numbered items into finished strings. Format copies literal characters
 * and hands each item to FormatItem, which parses index, alignment and format, asks FormatValue
 * for the text and pads it. FormatValue chooses by the argument's type: integers pass through
 * ToInteger to FormatInteger, reals go to FormatReal, dates to FormatDateTime. No state is kept
 * between calls. A malformed item or number format throws, so the caller gets either the complete
 * text or a ZError.
 */
#include "platform/ZCompositeFormat.h"

#include "platform/ZError.h"

#include <QLocale>

namespace ZCompositeFormat {

namespace {

// Marked noreturn so that FormatInteger and FormatReal can end on this call without returning a
// value.
[[noreturn]] void ThrowFormatError()
{
    throw ZError(QStringLiteral("Input string was not in a correct format."));
}

// True for a format made only of 0 and #, such as "000". The empty format needs its own test
// because the loop would accept it.
bool IsZeroPattern(const QString& p_sFormat)
{
    if (p_sFormat.isEmpty())
        return false;
    for (const QChar c : p_sFormat)
        if (c != QLatin1Char('0') && c != QLatin1Char('#'))
            return false;
    return true;
}

// The precision digits after a standard format letter ("D8" -> 8); -1 when there are none.
int Precision(const QString& p_sFormat)
{
    if (p_sFormat.size() == 1)
        return -1;
    // Whatever follows the letter must be a number from 0 to 99: "D8x" and "N100" both throw.
    bool bOk = false;
    const int nDigits = p_sFormat.mid(1).toInt(&bOk);
    if (!bOk || nDigits < 0 || nDigits > 99)
        ThrowFormatError();
    return nDigits;
}

// Puts a comma wherever the count of digits still to come is a multiple of three: "1234567" gets
// one before the 2 and one before the 5. Expects bare digits without sign or fraction.
QString Grouped(const QString& p_sDigits)
{
    QString sOut;
    const qsizetype nLength = p_sDigits.size();
    for (qsizetype i = 0; i < nLength; ++i) {
        if (i > 0 && (nLength - i) % 3 == 0)
            sOut += QLatin1Char(',');
        sOut += p_sDigits.at(i);
    }
    return sOut;
}

// With grouping, the sign and the fraction are split off first and put back afterwards. Left in
// place, the sign would count as a digit and -123456 would come out as "-,123,456".
QString FormatFixed(double p_dValue, int p_nDecimals, bool p_bGroup)
{
    QString sText = QString::number(p_dValue, 'f', p_nDecimals);
    if (!p_bGroup)
        return sText;
    const bool bNegative = sText.startsWith(QLatin1Char('-'));
    if (bNegative)
        sText.remove(0, 1);
    const qsizetype nDot = sText.indexOf(QLatin1Char('.'));
    const QString sInteger = nDot < 0 ? sText : sText.left(nDot);
    const QString sFraction = nDot < 0 ? QString() : sText.mid(nDot);
    return (bNegative ? QStringLiteral("-") : QString()) + Grouped(sInteger) + sFraction;
}

// An integer argument as its sign, its magnitude and the bits of its type. The magnitude is
// unsigned so that the smallest 64-bit value and the values above the largest signed one are
// shown as they are, never negated or wrapped.
struct ZInteger
{
    bool bNegative = false;
    quint64 nMagnitude = 0;
    quint64 nBits = 0; // two's complement in the width of the type, for X
    double Real() const { return bNegative ? -static_cast<double>(nMagnitude) : static_cast<double>(nMagnitude); }
};

// Callers pad the digits before the sign is added, so -7 in three digits reads "-007" and the sign
// takes none of the width.
QString Signed(const ZInteger& p_stValue, const QString& p_sDigits)
{
    return p_stValue.bNegative ? QLatin1Char('-') + p_sDigits : p_sDigits;
}

// The zero patterns must be tested before the first character is read as a format letter, since
// "000" has no letter and would end in the default branch.
QString FormatInteger(const ZInteger& p_stValue, const QString& p_sFormat)
{
    const QString sMagnitude = QString::number(p_stValue.nMagnitude);
    if (p_sFormat.isEmpty() || p_sFormat == QLatin1String("G") || p_sFormat == QLatin1String("g"))
        return Signed(p_stValue, sMagnitude);
    if (IsZeroPattern(p_sFormat)) {
        const int nZeros = static_cast<int>(p_sFormat.count(QLatin1Char('0')));
        // Each 0 asks for one digit and # asks for none: 7 with "000" gives "007". A longer number
        // such as 1234 keeps all its digits.
        return Signed(p_stValue, sMagnitude.rightJustified(nZeros, QLatin1Char('0')));
    }
    const QChar cKind = p_sFormat.at(0).toUpper();
    const int nPrecision = Precision(p_sFormat);
    switch (cKind.unicode()) {
    case 'D':
        return Signed(p_stValue, sMagnitude.rightJustified(qMax(nPrecision, 0), QLatin1Char('0')));
    case 'X': {
        // Negative numbers are shown as their two's complement in the width of their type.
        QString sHex = QString::number(p_stValue.nBits, 16).rightJustified(qMax(nPrecision, 0), QLatin1Char('0'));
        // The case of the letter decides the case of the digits: a 32-bit -1 is "FFFFFFFF" with X
        // and "ffffffff" with x.
        return p_sFormat.at(0) == QLatin1Char('X') ? sHex.toUpper() : sHex;
    }
    case 'N':
        return FormatFixed(p_stValue.Real(), nPrecision < 0 ? 2 : nPrecision, true);
    case 'F':
        return FormatFixed(p_stValue.Real(), nPrecision < 0 ? 2 : nPrecision, false);
    default:
        ThrowFormatError();
    }
}

QString FormatReal(double p_dValue, const QString& p_sFormat)
{
    // The shortest form holds just enough digits to read back as the same double, so 0.1 stays
    // "0.1".
    if (p_sFormat.isEmpty() || p_sFormat.at(0).toUpper() == QLatin1Char('G'))
        return QString::number(p_dValue, 'g', QLocale::FloatingPointShortest);
    const QChar cKind = p_sFormat.at(0).toUpper();
    const int nPrecision = Precision(p_sFormat);
    if (cKind == QLatin1Char('F'))
        return FormatFixed(p_dValue, nPrecision < 0 ? 2 : nPrecision, false);
    if (cKind == QLatin1Char('N'))
        return FormatFixed(p_dValue, nPrecision < 0 ? 2 : nPrecision, true);
    ThrowFormatError();
}

// The integer of an argument of an integer type; false for any other type. 32-bit and smaller
// signed types show their two's complement in 32 bits, the others in 64.
bool ToInteger(const QVariant& p_hValue, ZInteger& p_stValue)
{
    switch (p_hValue.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qint64 nValue = p_hValue.toLongLong();
        const bool bNarrow = p_hValue.typeId() != QMetaType::Long && p_hValue.typeId() != QMetaType::LongLong;
        p_stValue.bNegative = nValue < 0;
        // Subtracting in unsigned arithmetic is defined for every value: -5 gives 5, and the
        // smallest 64-bit value gives 2^63, which a signed negation could not hold.
        p_stValue.nMagnitude = nValue < 0 ? 0 - static_cast<quint64>(nValue) : static_cast<quint64>(nValue);
        p_stValue.nBits = bNarrow ? static_cast<quint32>(nValue) : static_cast<quint64>(nValue);
        return true;
    }
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        p_stValue.bNegative = false;
        p_stValue.nMagnitude = p_hValue.toULongLong();
        p_stValue.nBits = p_stValue.nMagnitude;
        return true;
    default:
        return false;
    }
}

// Parses "{index[,alignment][:format]}" starting just after the opening brace; returns the
// position after the closing brace.
qsizetype FormatItem(const QString& p_sFormat, qsizetype p_nPos, const QVariantList& p_hArgs, QString& p_sOut)
{
    const qsizetype nLength = p_sFormat.size();
    auto skipBlanks = [&](qsizetype& i) { while (i < nLength && p_sFormat.at(i) == QLatin1Char(' ')) ++i; };

    qsizetype i = p_nPos;
    qsizetype nIndex = 0;
    const qsizetype nIndexStart = i;
    // At most seven digits are taken, which rules out overflow. An eighth digit stays unread and
    // fails below, where a closing brace is expected.
    while (i < nLength && p_sFormat.at(i).isDigit() && i - nIndexStart < 7)
        nIndex = nIndex * 10 + p_sFormat.at(i++).digitValue();
    if (i == nIndexStart)
        ThrowFormatError();
    skipBlanks(i);

    int nWidth = 0;
    if (i < nLength && p_sFormat.at(i) == QLatin1Char(',')) {
        ++i;
        skipBlanks(i);
        const bool bLeft = i < nLength && p_sFormat.at(i) == QLatin1Char('-');
        if (bLeft)
            ++i;
        const qsizetype nWidthStart = i;
        // The same cap keeps the width, and its negation for left alignment, within an int.
        while (i < nLength && p_sFormat.at(i).isDigit() && i - nWidthStart < 7)
            nWidth = nWidth * 10 + p_sFormat.at(i++).digitValue();
        if (i == nWidthStart)
            ThrowFormatError();
        if (bLeft)
            nWidth = -nWidth;
        skipBlanks(i);
    }

    QString sItemFormat;
    if (i < nLength && p_sFormat.at(i) == QLatin1Char(':')) {
        ++i;
        // The format is taken verbatim, blanks included, up to the first closing brace, so it
        // can't contain a brace itself. In "{0:000}}}" the first brace ends the item and the other
        // two are left for Format to read as a literal one.
        while (i < nLength && p_sFormat.at(i) != QLatin1Char('}')) {
            if (p_sFormat.at(i) == QLatin1Char('{'))
                ThrowFormatError();
            sItemFormat += p_sFormat.at(i++);
        }
    }
    if (i >= nLength || p_sFormat.at(i) != QLatin1Char('}'))
        ThrowFormatError();
    // Checked only after the whole item has been parsed, so a malformed item reports its format
    // error even when its index is also out of range.
    if (nIndex >= p_hArgs.size())
        throw ZError(QStringLiteral("Index (zero based) must be greater than or equal to zero and less than the size of the argument list."));

    // The width applies to the finished text and never shortens it: 42 with "{0,5:D3}" becomes
    // "042" and then gets two blanks in front, while "{0,-5:D3}" puts them behind.
    const QString sValue = FormatValue(p_hArgs.at(nIndex), sItemFormat);
    if (nWidth > 0)
        p_sOut += sValue.rightJustified(nWidth, QLatin1Char(' '));
    else if (nWidth < 0)
        p_sOut += sValue.leftJustified(-nWidth, QLatin1Char(' '));
    else
        p_sOut += sValue;
    return i + 1;
}

} // namespace

// Scans once from left to right. Argument texts go straight to the output and are not scanned
// again, so braces inside an argument are harmless.
QString Format(const QString& p_sFormat, const QVariantList& p_hArgs)
{
    QString sOut;
    sOut.reserve(p_sFormat.size() + 16);
    const qsizetype nLength = p_sFormat.size();
    qsizetype i = 0;
    while (i < nLength) {
        const QChar c = p_sFormat.at(i);
        if (c == QLatin1Char('{')) {
            // The doubled brace has to be recognised before an item is tried, because FormatItem
            // would reject the second brace as a missing index.
            if (i + 1 < nLength && p_sFormat.at(i + 1) == QLatin1Char('{')) {
                sOut += c;
                i += 2;
                continue;
            }
            i = FormatItem(p_sFormat, i + 1, p_hArgs, sOut);
        } else if (c == QLatin1Char('}')) {
            if (i + 1 < nLength && p_sFormat.at(i + 1) == QLatin1Char('}')) {
                sOut += c;
                i += 2;
                continue;
            }
            ThrowFormatError();
        } else {
            sOut += c;
            ++i;
        }
    }
    return sOut;
}

QString FormatValue(const QVariant& p_hValue, const QString& p_sFormat)
{
    // An absent argument is not an error. It yields an empty text, which FormatItem still pads to
    // the requested width.
    if (!p_hValue.isValid() || p_hValue.isNull())
        return QString();
    ZInteger stInteger;
    if (ToInteger(p_hValue, stInteger))
        return FormatInteger(stInteger, p_sFormat);
    switch (p_hValue.typeId()) {
    case QMetaType::Bool:
        return p_hValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatReal(p_hValue.toDouble(), p_sFormat);
    case QMetaType::QDateTime:
        return FormatDateTime(p_hValue.toDateTime(), p_sFormat.isEmpty() ? QStringLiteral("yyyy/MM/dd H:mm:ss") : p_sFormat);
    case QMetaType::QDate:
        // A plain date is given the start of its day so that it can share the date and time
        // formatter.
        return FormatDateTime(p_hValue.toDate().startOfDay(), p_sFormat.isEmpty() ? QStringLiteral("yyyy/MM/dd") : p_sFormat);
    default:
        return p_hValue.toString();
    }
}

// Reads the pattern as runs of one repeated character, where the run length sets the minimum
// digits: "yyyy/MM/dd" for 5 March 2024 gives runs of 4, 1, 2, 1 and 2 and the text "2024/03/05".
// Cases that set the position themselves use continue to skip the common advance at the end.
QString FormatDateTime(const QDateTime& p_dtValue, const QString& p_sPattern)
{
    const QDate date = p_dtValue.date();
    const QTime time = p_dtValue.time();
    QString sOut;
    const qsizetype nLength = p_sPattern.size();
    qsizetype i = 0;
    while (i < nLength) {
        const QChar c = p_sPattern.at(i);
        qsizetype nRun = 1;
        while (i + nRun < nLength && p_sPattern.at(i + nRun) == c)
            ++nRun;
        auto number = [&](int p_nValue, qsizetype p_nMin) {
            sOut += QString::number(p_nValue).rightJustified(p_nMin, QLatin1Char('0'));
        };
        switch (c.unicode()) {
        case 'y':
            // One or two letters show the year within its century, so 2024 with "yy" is "24";
            // longer runs show the full year padded to the run.
            if (nRun <= 2)
                number(date.year() % 100, nRun);
            else
                number(date.year(), nRun);
            break;
        case 'M': number(date.month(), qMin<qsizetype>(nRun, 2)); break;
        case 'd': number(date.day(), qMin<qsizetype>(nRun, 2)); break;
        case 'H': number(time.hour(), qMin<qsizetype>(nRun, 2)); break;
        // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
        case 'h': number(time.hour() % 12 == 0 ? 12 : time.hour() % 12, qMin<qsizetype>(nRun, 2)); break;
        case 'm': number(time.minute(), qMin<qsizetype>(nRun, 2)); break;
        case 's': number(time.second(), qMin<qsizetype>(nRun, 2)); break;
        case 'f': {
            // Milliseconds are widened to seven fraction digits and then cut to the run: 45 ms
            // becomes "0450000", and "fff" takes "045". The leading zeros matter, as "45" would
            // read as 450 ms.
            const QString sMillis = QString::number(time.msec()).rightJustified(3, QLatin1Char('0')) + QStringLiteral("0000");
            sOut += sMillis.left(qMin<qsizetype>(nRun, 7));
            break;
        }
        case 't': {
            const QString sMarker = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            sOut += nRun == 1 ? sMarker.left(1) : sMarker;
            break;
        }
        case '\'':
        case '"': {
            // A quoted literal runs to the matching quote.
            const qsizetype nEnd = p_sPattern.indexOf(c, i + 1);
            // Without a matching quote, the rest of the pattern is the literal.
            const qsizetype nStop = nEnd < 0 ? nLength : nEnd;
            sOut += p_sPattern.mid(i + 1, nStop - i - 1);
            i = nEnd < 0 ? nLength : nEnd + 1;
            continue;
        }
        case '\\':
            // The character after a backslash is copied as it is, even a pattern letter. A
            // backslash at the very end writes nothing.
            if (i + 1 < nLength)
                sOut += p_sPattern.at(i + 1);
            i += 2;
            continue;
        default:
            // Separators and unknown letters are copied with their full run length.
            sOut += QString(nRun, c);
            break;
        }
        i += nRun;
    }
    return sOut;
}

} // namespace ZCompositeFormat
