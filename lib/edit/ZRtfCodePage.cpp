#include "edit/ZRtfCodePage.h"

#include "platform/ZCodePage.h"

#include <iconv.h>

#include <array>
#include <memory>

namespace {

// The 0x80 to 0x9F range of code page 1252; the rest of the page is Latin-1.
constexpr char16_t s_aCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0xFFFD,
};

QString DecodeCp1252(const QByteArray& p_hBytes)
{
    QString sText(p_hBytes.size(), Qt::Uninitialized);
    QChar* pOut = sText.data();
    for (const char c : p_hBytes) {
        const auto n = static_cast<unsigned char>(c);
        *pOut++ = (n >= 0x80 && n < 0xA0) ? QChar(s_aCp1252High[n - 0x80]) : QChar(n);
    }
    return sText;
}

// Decodes through iconv, one U+FFFD for every byte it cannot take; null when iconv does not
// know the code page.
QString DecodeIconv(const QByteArray& p_hBytes, int p_nCodePage)
{
    const QByteArray hName = "CP" + QByteArray::number(p_nCodePage);
    iconv_t cd = iconv_open("UTF-16LE", hName.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QString sText;
    QByteArray hOut(4 * p_hBytes.size() + 8, Qt::Uninitialized);
    char* pIn = const_cast<char*>(p_hBytes.constData());
    size_t nInLeft = static_cast<size_t>(p_hBytes.size());
    while (nInLeft > 0) {
        char* pOut = hOut.data();
        size_t nOutLeft = static_cast<size_t>(hOut.size());
        const size_t nResult = iconv(cd, &pIn, &nInLeft, &pOut, &nOutLeft);
        sText.append(reinterpret_cast<const QChar*>(hOut.constData()), (hOut.size() - qsizetype(nOutLeft)) / 2);
        if (nResult == static_cast<size_t>(-1)) {
            // An invalid or incomplete sequence: give it one replacement and go on after it.
            sText.append(QChar::ReplacementCharacter);
            ++pIn;
            --nInLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return sText;
}

// Code page 932 as tables: one character for every single byte and every pair of a lead and a
// trail byte, U+FFFD where the code page has none. Built once from the same converter the
// platform layer uses, so the result is that of ZCodePage::FromCp932, without a conversion call
// for every few bytes of a text.
class ZCp932Table
{
public:
    ZCp932Table()
    {
        for (int n = 0; n < 256; ++n)
            m_aSingle[std::size_t(n)] = One(QByteArray(1, char(n)));
        for (int nLead = 0x81; nLead <= 0xFC; ++nLead) {
            if (!ZRtfCodePage::IsLeadByte(ZRtfCodePage::Japanese, static_cast<unsigned char>(nLead)))
                continue;
            for (int nTrail = 0; nTrail < 256; ++nTrail) {
                const char aPair[2] = {char(nLead), char(nTrail)};
                m_aPair[std::size_t(LeadIndex(nLead) * 256 + nTrail)] = One(QByteArray(aPair, 2));
            }
        }
    }

    // Appends the characters of p_hBytes to p_sOut.
    void Decode(const QByteArray& p_hBytes, QString& p_sOut) const
    {
        const auto* pBytes = reinterpret_cast<const unsigned char*>(p_hBytes.constData());
        const qsizetype nSize = p_hBytes.size();
        for (qsizetype i = 0; i < nSize;) {
            const unsigned char n = pBytes[i];
            if (i + 1 < nSize && ZRtfCodePage::IsLeadByte(ZRtfCodePage::Japanese, n)) {
                p_sOut += QChar(m_aPair[std::size_t(LeadIndex(n) * 256 + pBytes[i + 1])]);
                i += 2;
            } else {
                p_sOut += QChar(m_aSingle[n]);
                ++i;
            }
        }
    }

private:
    // Lead bytes 0x81 to 0x9F, then 0xE0 to 0xFC.
    static int LeadIndex(int p_nLead) { return p_nLead <= 0x9F ? p_nLead - 0x81 : p_nLead - 0xE0 + 0x1F; }
    static char16_t One(const QByteArray& p_hBytes)
    {
        const QString sText = ZCodePage::FromCp932(p_hBytes);
        return sText.size() == 1 ? sText[0].unicode() : char16_t(QChar::ReplacementCharacter);
    }

    std::array<char16_t, 256> m_aSingle{};
    std::array<char16_t, (0x1F + 0x1D) * 256> m_aPair{};
};

} // namespace

int ZRtfCodePage::FromCharset(int p_nCharset)
{
    switch (p_nCharset) {
    case 0: return 1252;   // ANSI
    case 2: return 1252;   // symbol: the glyphs come from the font, the bytes stay as they are
    case 77: return 10000; // Macintosh
    case 128: return 932;  // Shift_JIS
    case 129: return 949;  // Hangul
    case 130: return 1361; // Johab
    case 134: return 936;  // GB2312
    case 136: return 950;  // Big5
    case 161: return 1253; // Greek
    case 162: return 1254; // Turkish
    case 163: return 1258; // Vietnamese
    case 177: return 1255; // Hebrew
    case 178: return 1256; // Arabic
    case 186: return 1257; // Baltic
    case 204: return 1251; // Cyrillic
    case 222: return 874;  // Thai
    case 238: return 1250; // Eastern European
    case 255: return 437;  // OEM
    default: return 0;
    }
}

bool ZRtfCodePage::IsLeadByte(int p_nCodePage, unsigned char p_nByte)
{
    switch (p_nCodePage) {
    case 932:
        return (p_nByte >= 0x81 && p_nByte <= 0x9F) || (p_nByte >= 0xE0 && p_nByte <= 0xFC);
    case 936:
    case 949:
    case 950:
    case 1361:
        return p_nByte >= 0x81 && p_nByte <= 0xFE;
    default:
        return false;
    }
}

QString ZRtfCodePage::Decode(const QByteArray& p_hBytes, int p_nCodePage)
{
    if (p_hBytes.isEmpty())
        return QString(QLatin1String(""));
    if (p_nCodePage == Japanese) {
        static const auto s_hTable = std::make_unique<const ZCp932Table>();
        QString sText;
        sText.reserve(p_hBytes.size());
        s_hTable->Decode(p_hBytes, sText);
        return sText;
    }
    if (p_nCodePage == 65001)
        return QString::fromUtf8(p_hBytes);
    if (p_nCodePage != Ansi) {
        const QString sText = DecodeIconv(p_hBytes, p_nCodePage);
        if (!sText.isNull())
            return sText;
    }
    return DecodeCp1252(p_hBytes);
}
