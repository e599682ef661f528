/*
 * Checks Format with tables of a format string, its arguments and the expected text. The tests
 * cover the kinds of items, integers at the limits of 32 and 64 bits, and malformed formats, which
 * have to throw a ZError instead of giving partial text.
 */
#include "platform/ZCompositeFormat.h"
#include "platform/ZError.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using ZCompositeFormat::Format;

TEST(CompositeFormat, Items)
{
    struct Case { const char* szFormat; QVariantList hArgs; const char* szExpected; };
    const QDateTime dt(QDate(2008, 3, 5), QTime(14, 7, 9, 45));
    // Doubled braces give one literal brace. The hexadecimal width follows the argument's type, so
    // the int -1 has eight digits. 2.25 with one decimal becomes 2.3, an invalid QVariant becomes
    // empty text, and hh turns 14 into 02 where HH keeps 14.
    const Case cases[] = {
        {"x{0}y", {QStringLiteral("abc")}, "xabcy"},
        {"{1}{0}{1}", {1, 2}, "212"},
        {"[{0,5}][{0,-5}]", {QStringLiteral("ab")}, "[   ab][ab   ]"},
        {"{{{0}}}", {3}, "{3}"},
        {"{0:D4} {0:X8} {1:x} {1:X}", {31, -1}, "0031 0000001F ffffffff FFFFFFFF"},
        {"{0:N0} {0:N} {1:F1}", {1234567, 2.25}, "1,234,567 1,234,567.00 2.3"},
        {"{0:00}", {7}, "07"},
        {"{0} {1} {2}", {true, QVariant(), 0.5}, "True  0.5"},
        {"{0:yyyy/MM/dd hh:mm:ss.fff tt}", {dt}, "2008/03/05 02:07:09.045 PM"},
        {"{0:HH'h'}", {dt}, "14h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.szFormat), c.hArgs), QString::fromUtf8(c.szExpected)) << c.szFormat;
}

// The smallest 64-bit value once came out as "--9223372036854775808" (its negation overflows),
// and unsigned values above the largest signed one as negative numbers.
TEST(CompositeFormat, IntegersAtTheEndsOfTheirRange)
{
    const qint64 nMin = std::numeric_limits<qint64>::min();
    const quint64 nMax = std::numeric_limits<quint64>::max();
    struct Case { const char* szFormat; QVariant hArg; const char* szExpected; };
    // The precision counts digits without the sign: D21 puts two zeros before the 19 digits and
    // the minus in front. 1 << 63 is one above the largest signed value.
    const Case cases[] = {
        {"{0}", nMin, "-9223372036854775808"},
        {"{0:D}", nMin, "-9223372036854775808"},
        {"{0:D21}", nMin, "-009223372036854775808"},
        {"{0:00000000000000000000}", nMin, "-09223372036854775808"},
        {"{0:X}", nMin, "8000000000000000"},
        {"{0:D}", std::numeric_limits<qint32>::min(), "-2147483648"},
        {"{0:x}", std::numeric_limits<qint32>::min(), "80000000"},
        {"{0}", nMax, "18446744073709551615"},
        {"{0:D}", quint64(1) << 63, "9223372036854775808"},
        {"{0:000}", nMax, "18446744073709551615"},
        {"{0:X}", nMax, "FFFFFFFFFFFFFFFF"},
        {"{0:N0}", quint64(1) << 63, "9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.szFormat), {c.hArg}), QString::fromUtf8(c.szExpected)) << c.szFormat;
}

TEST(CompositeFormat, MalformedFormatsThrow)
{
    // One argument is passed, so "{1}" fails for its index; the others fail for their syntax or an
    // unknown specifier.
    const char* formats[] = {"{", "}", "a{0", "{1}", "{-1}", "{0,}", "{a}", "{0:Q}", "{0:{}", "{0} }"};
    for (const char* szFormat : formats)
        EXPECT_THROW(Format(QString::fromLatin1(szFormat), {5}), ZError) << szFormat;
}

} // namespace
