#include "platform/ZCodePage.h"

#include <cerrno>
#include <iconv.h>

namespace ZCodePage {

namespace {

// One iconv conversion descriptor, opened and closed with the object.
class ZIconv
{
public:
    ZIconv(const char* p_szTo, const char* p_szFrom) : m_cd(iconv_open(p_szTo, p_szFrom)) {}
    ~ZIconv()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    ZIconv(const ZIconv&) = delete;
    ZIconv& operator=(const ZIconv&) = delete;

    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Converts one chunk; returns false when the chunk holds something the target cannot take.
bool Convert(ZIconv& p_hConv, const QByteArray& p_hIn, QByteArray& p_hOut)
{
    char* pIn = const_cast<char*>(p_hIn.constData());
    size_t nInLeft = static_cast<size_t>(p_hIn.size());
    // The largest growth: a one-byte half-width katakana of code page 932 is three bytes of
    // UTF-8. A smaller buffer would make a text full of them fail here and be converted again
    // byte by byte.
    QByteArray hBuffer(static_cast<qsizetype>(nInLeft * 3 + 8), Qt::Uninitialized);
    char* pOut = hBuffer.data();
    size_t nOutLeft = static_cast<size_t>(hBuffer.size());
    iconv(p_hConv.Handle(), nullptr, nullptr, nullptr, nullptr);
    if (iconv(p_hConv.Handle(), &pIn, &nInLeft, &pOut, &nOutLeft) == static_cast<size_t>(-1))
        return false;
    if (iconv(p_hConv.Handle(), nullptr, nullptr, &pOut, &nOutLeft) == static_cast<size_t>(-1))
        return false;
    hBuffer.truncate(hBuffer.size() - static_cast<qsizetype>(nOutLeft));
    p_hOut.append(hBuffer);
    return true;
}

} // namespace

QByteArray ToCp932(const QString& p_sText)
{
    // Code page 932 keeps ASCII as it is, and most texts are ASCII.
    bool bAscii = true;
    for (const QChar c : p_sText)
        if (c.unicode() >= 0x80) {
            bAscii = false;
            break;
        }
    if (bAscii)
        return p_sText.toLatin1();

    // Opening a converter loads the code page tables, so each thread keeps one per direction.
    thread_local ZIconv conv("CP932", "UTF-8");
    if (!conv.IsOpen())
        return p_sText.toLatin1();

    // The fast path converts the whole text; only a text holding characters outside the code
    // page is converted character by character to put "?" in their place.
    const QByteArray hUtf8 = p_sText.toUtf8();
    QByteArray hOut;
    if (Convert(conv, hUtf8, hOut))
        return hOut;

    hOut.clear();
    for (qsizetype i = 0; i < p_sText.size(); ++i) {
        // A surrogate pair is one character; a lone high surrogate is one of its own and leaves
        // the unit behind it alone.
        const bool bPair = p_sText.at(i).isHighSurrogate() && i + 1 < p_sText.size() && p_sText.at(i + 1).isLowSurrogate();
        const qsizetype nLength = bPair ? 2 : 1;
        const QByteArray hChar = p_sText.mid(i, nLength).toUtf8();
        if (!Convert(conv, hChar, hOut))
            hOut.append('?');
        i += nLength - 1;
    }
    return hOut;
}

QString FromCp932(const QByteArray& p_hBytes)
{
    thread_local ZIconv conv("UTF-8", "CP932");
    if (!conv.IsOpen())
        return QString::fromLatin1(p_hBytes);
    QByteArray hOut;
    if (Convert(conv, p_hBytes, hOut))
        return QString::fromUtf8(hOut);

    // Decode what is valid and mark each byte that is not.
    hOut.clear();
    qsizetype i = 0;
    while (i < p_hBytes.size()) {
        const unsigned char c = static_cast<unsigned char>(p_hBytes.at(i));
        const bool bLead = (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc);
        const qsizetype nLength = (bLead && i + 1 < p_hBytes.size()) ? 2 : 1;
        if (!Convert(conv, p_hBytes.mid(i, nLength), hOut))
            hOut.append("\xef\xbf\xbd");
        i += nLength;
    }
    return QString::fromUtf8(hOut);
}

} // namespace ZCodePage
