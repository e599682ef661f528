// Composite formatting with any format text, and the integer formats with any value. Input: 8
// bytes of a 64-bit value, then the format text as UTF-8. "D", "D<n>" and zero patterns must
// give the value's decimal digits back, "X" its two's complement, for signed and unsigned
// values alike; a format text without items comes out as it went in.
#include "support/ZFuzzSupport.h"

#include "platform/ZCompositeFormat.h"
#include "platform/ZError.h"

#include <QDateTime>
#include <QtEndian>

#include <limits>

namespace {

// The decimal text of a number given as a sign and its magnitude, computed here digit by digit.
QString Decimal(bool p_bNegative, quint64 p_nMagnitude)
{
    QString sDigits;
    // The body runs once even for zero, which gives "0" and not an empty text.
    do {
        sDigits.prepend(QChar(static_cast<char16_t>(u'0' + p_nMagnitude % 10)));
        p_nMagnitude /= 10;
    } while (p_nMagnitude > 0);
    return p_bNegative ? QLatin1Char('-') + sDigits : sDigits;
}

QString Padded(bool p_bNegative, quint64 p_nMagnitude, int p_nDigits)
{
    // The sign stays outside the width: -42 with 5 digits is "-00042". A number longer than the
    // width keeps all its digits.
    const QString sDigits = Decimal(false, p_nMagnitude).rightJustified(p_nDigits, QLatin1Char('0'));
    return p_bNegative ? QLatin1Char('-') + sDigits : sDigits;
}

void CheckInteger(const QVariant& p_hValue, bool p_bNegative, quint64 p_nMagnitude, quint64 p_nBits, int p_nDigits)
{
    using ZCompositeFormat::FormatValue;
    // An empty format must give the plain decimal text, the same as "D".
    ZFUZZ_CHECK(FormatValue(p_hValue, QString()) == Decimal(p_bNegative, p_nMagnitude));
    ZFUZZ_CHECK(FormatValue(p_hValue, QStringLiteral("D")) == Decimal(p_bNegative, p_nMagnitude));
    ZFUZZ_CHECK(FormatValue(p_hValue, QStringLiteral("D%1").arg(p_nDigits)) == Padded(p_bNegative, p_nMagnitude, p_nDigits));
    // A pattern of n zeros must pad like "D" with n. For n = 0 the pattern is empty, and Padded
    // then adds nothing either.
    ZFUZZ_CHECK(FormatValue(p_hValue, QString(p_nDigits, QLatin1Char('0'))) == Padded(p_bNegative, p_nMagnitude, p_nDigits));
    // QString::number writes lower-case hex without padding, hence "x" and not "X". The bits must
    // have the value's own width: -1 as qint32 is "ffffffff", not sixteen digits.
    ZFUZZ_CHECK(FormatValue(p_hValue, QStringLiteral("x")) == QString::number(p_nBits, 16));
}

void CheckIntegers(quint64 p_nBits, int p_nDigits)
{
    const qint64 nSigned = static_cast<qint64>(p_nBits);
    // Negating in unsigned arithmetic also works for the smallest qint64, whose magnitude of 2^63
    // does not fit a qint64.
    const quint64 nMagnitude = nSigned < 0 ? 0 - p_nBits : p_nBits;
    CheckInteger(QVariant::fromValue(nSigned), nSigned < 0, nMagnitude, p_nBits, p_nDigits);
    CheckInteger(QVariant::fromValue(p_nBits), false, p_nBits, p_nBits, p_nDigits);
    // The 32-bit value is the low half of the input: bits 0xffffffff are 4294967295 as qint64 but
    // -1 here, with magnitude 1.
    const qint32 nInt = static_cast<qint32>(p_nBits);
    const quint32 nInt32Bits = static_cast<quint32>(nInt);
    CheckInteger(QVariant::fromValue(nInt), nInt < 0, nInt < 0 ? 0u - nInt32Bits : nInt32Bits, nInt32Bits, p_nDigits);
}

void CheckFormat(const QString& p_sFormat, quint64 p_nBits)
{
    // Items {0} to {12} of the format text pick from this list, and the seeds below rely on the
    // positions. It holds the extremes of the integer types, special doubles, an invalid date and
    // an invalid QVariant; a higher index has no argument.
    const QVariantList hArgs{QVariant::fromValue(static_cast<qint64>(p_nBits)),
                             QVariant::fromValue(std::numeric_limits<qint64>::min()),
                             QVariant::fromValue(std::numeric_limits<qint32>::min()),
                             QVariant::fromValue(std::numeric_limits<quint64>::max()),
                             QVariant::fromValue(qFromLittleEndian<double>(&p_nBits)),
                             QVariant::fromValue(std::numeric_limits<double>::quiet_NaN()),
                             QVariant::fromValue(-std::numeric_limits<double>::infinity()),
                             QVariant(QDateTime(QDate(2008, 1, 15), QTime(13, 5, 9, 7))),
                             QVariant(QDate(1, 1, 1)),
                             QVariant(QDateTime()),
                             QVariant(true),
                             QVariant(QStringLiteral("text {0}")),
                             QVariant()};
    QString sOut;
    try {
        sOut = ZCompositeFormat::Format(p_sFormat, hArgs);
    } catch (const ZError&) {
        // Only a brace can make a format text invalid, so a ZError for a text without one is a
        // failure. An exception of another type is not caught and ends the run.
        ZFUZZ_CHECK(p_sFormat.contains(QLatin1Char('{')) || p_sFormat.contains(QLatin1Char('}')));
        return;
    }
    // With braces the output is not compared; such a text only has to finish or throw a ZError.
    if (!p_sFormat.contains(QLatin1Char('{')) && !p_sFormat.contains(QLatin1Char('}')))
        ZFUZZ_CHECK(sOut == p_sFormat);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    if (p_nSize < 8)
        return 0;
    const quint64 nBits = qFromLittleEndian<quint64>(p_pData);
    // The width comes from the input length and runs from 0 to 23, past the 20 digits of the
    // largest quint64. The seed "plain text" is 18 bytes with its value, so it pads 7 to 18
    // digits.
    CheckIntegers(nBits, static_cast<int>(p_nSize % 24));
    CheckFormat(QString::fromUtf8(reinterpret_cast<const char*>(p_pData + 8), static_cast<qsizetype>(p_nSize - 8)), nBits);
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    auto add = [&](quint64 p_nBits, const char* p_szFormat) {
        QByteArray hSeed(8, '\0');
        qToLittleEndian(p_nBits, hSeed.data());
        p_hSeeds.Add(hSeed + QByteArray(p_szFormat));
    };
    // This value is the smallest qint64, while its low 32 bits, the qint32 under test, are zero.
    add(0x8000000000000000ull, "{0:D} {1:000} {2,-12:X8} {3:N2}");
    add(1234567, "{{literal}} {4:F3} {5:G} {6:N} {7:yyyy/MM/dd hh:mm:ss.fff tt} {8} {9:dd}");
    add(static_cast<quint64>(-42), "{10} {11,8} {12} '{0,5:x}'");
    add(7, "plain text");
}
