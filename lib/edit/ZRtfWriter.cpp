/*
 * Turns a range of a QTextDocument into RTF in two passes over the same pieces of text. The first
 * pass collects fonts, colours and formats, because their tables stand at the head of the output
 * and must be complete before any text refers to them by number. The second pass gets the formats
 * from the cache and writes just the control words that change from one piece to the next. Both
 * passes must cover the same range, or the text could name a table entry that was not written.
 */
#include "edit/ZRtfWriter.h"

#include "edit/ZRtfCharFormat.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// The tables of what a range uses, built before anything is written.
class ZRtfTables
{
public:
    explicit ZRtfTables(const QTextDocument& p_hDocument) : m_hDefault(p_hDocument.defaultFont())
    {
        // Font 0 is the document's own face, so the default font of the text names it.
        FontIndex(Family(m_hDefault));
    }

    // The format index identifies a format within one document, so an instance must serve just the
    // document it was built for. A repeated index is answered from the cache, which is why the
    // second pass adds no font or colour.
    ZRtfCharFormat Format(const QTextFormat& p_hFormat, int p_nFormatIndex)
    {
        const auto it = m_hCache.constFind(p_nFormatIndex);
        if (it != m_hCache.constEnd())
            return *it;
        const QTextCharFormat hChar = p_hFormat.toCharFormat();
        const QFont hFont = hChar.font().resolve(m_hDefault);
        ZRtfCharFormat stFormat;
        stFormat.nFont = FontIndex(Family(hFont));
        // A font sized in pixels has no point size; RTF's own default of 12 points stands in.
        const qreal nPoints = hFont.pointSizeF() > 0 ? hFont.pointSizeF()
                            : m_hDefault.pointSizeF() > 0 ? m_hDefault.pointSizeF() : 12.0;
        // RTF counts sizes in half points: 10.5 points give 21. The lower bound keeps a tiny size
        // from rounding to 0.
        stFormat.nHalfPoints = std::max(1, int(std::lround(nPoints * 2)));
        // DemiBold (600) counts as bold, Medium (500) does not.
        stFormat.bBold = hFont.weight() > QFont::Medium;
        stFormat.bItalic = hFont.italic();
        stFormat.bUnderline = hFont.underline();
        stFormat.bStrike = hFont.strikeOut();
        if (hChar.hasProperty(QTextFormat::ForegroundBrush) && hChar.foreground().style() != Qt::NoBrush)
            stFormat.nColor = ColorIndex(hChar.foreground().color());
        m_hCache.insert(p_nFormatIndex, stFormat);
        return stFormat;
    }

    const QStringList& Fonts() const { return m_hFonts; }
    const QList<QRgb>& Colors() const { return m_hColors; }

private:
    static QString Family(const QFont& p_hFont)
    {
        const QStringList hFamilies = p_hFont.families();
        return hFamilies.isEmpty() ? p_hFont.family() : hFamilies.first();
    }
    int FontIndex(const QString& p_sFamily)
    {
        const qsizetype n = m_hFonts.indexOf(p_sFamily);
        if (n >= 0)
            return int(n);
        m_hFonts.append(p_sFamily);
        return int(m_hFonts.size() - 1);
    }
    // Numbers start at 1 because of the automatic entry 0: the first colour appended makes the
    // list one long and gets 1, and finding it later at position 0 gives 1 again. Alpha is forced
    // to opaque, so colours that differ just in transparency share an entry.
    int ColorIndex(const QColor& p_hColor)
    {
        const QRgb nRgb = p_hColor.rgb() | 0xFF000000u;
        const qsizetype n = m_hColors.indexOf(nRgb);
        if (n >= 0)
            return int(n) + 1;
        m_hColors.append(nRgb);
        return int(m_hColors.size());
    }

    QFont m_hDefault;
    QStringList m_hFonts;
    QList<QRgb> m_hColors; // entry 0 of the table, the automatic colour, is not listed
    QHash<int, ZRtfCharFormat> m_hCache;
};

// Appends RTF text to one byte buffer; everything written is ASCII.
class ZRtfOut
{
public:
    explicit ZRtfOut(qsizetype p_nReserve) { m_hOut.reserve(p_nReserve); }

    // Does not write a pending delimiter, so the text passed must begin with a character that ends
    // a control word itself, as a brace or semicolon does.
    void Raw(const char* p_sz) { m_hOut.append(p_sz); }
    void Word(const char* p_szWord)
    {
        m_hOut.append('\\');
        m_hOut.append(p_szWord);
        // The space is put off until Text() knows it is needed: a following control word starts
        // with a backslash, which ends this one by itself.
        m_bDelimit = true;
    }
    void Word(const char* p_szWord, int p_nParam)
    {
        Word(p_szWord);
        // The digits follow the word directly, and the delimiter still pending from the call above
        // then comes after the number.
        char aDigits[16];
        const auto stResult = std::to_chars(aDigits, aDigits + sizeof(aDigits), p_nParam);
        m_hOut.append(aDigits, stResult.ptr - aDigits);
    }
    // Text, escaped; characters outside ASCII become \uN with "?" for readers without Unicode.
    void Text(QStringView p_sText)
    {
        for (const QChar c : p_sText) {
            const char16_t n = c.unicode();
            if (n >= 0x20 && n < 0x80) {
                // Without the space the text would be read as part of the word: a tab before "b"
                // gives "\tab b", not "\tabb".
                if (m_bDelimit) {
                    m_hOut.append(' ');
                    m_bDelimit = false;
                }
                if (n == u'\\' || n == u'{' || n == u'}')
                    m_hOut.append('\\');
                m_hOut.append(char(n));
            } else if (n == u'\t') {
                Word("tab");
            } else if (n == QChar::LineSeparator) {
                Word("line");
            } else if (n == QChar::ObjectReplacementCharacter) {
                // an embedded object; it has no text
            } else {
                // RTF takes the number as a signed 16-bit value: U+3042 gives 12354, while U+FF21
                // (65313) gives -223. A character beyond U+FFFF goes out as its two surrogates,
                // each with its own fallback. The question mark also ends the number, so no
                // delimiter stays pending.
                Word("u", int(qint16(n)));
                m_hOut.append('?');
                m_bDelimit = false;
            }
        }
    }
    void EndLine()
    {
        m_hOut.append("\r\n");
        m_bDelimit = false;
    }
    QString Result() const { return QString::fromLatin1(m_hOut); }

private:
    QByteArray m_hOut;
    bool m_bDelimit = false; // a control word was written last and needs its delimiter
};

// Formats are not reset between pieces, so a property that ends must be switched off explicitly,
// as with "b0" or "ulnone". Going from plain 12 points to bold 14 points in the same face and
// colour writes "\fs28\b".
void WriteFormatChange(ZRtfOut& p_hOut, const ZRtfCharFormat& p_stFrom, const ZRtfCharFormat& p_stTo)
{
    if (p_stTo.nFont != p_stFrom.nFont)
        p_hOut.Word("f", p_stTo.nFont);
    if (p_stTo.nHalfPoints != p_stFrom.nHalfPoints)
        p_hOut.Word("fs", p_stTo.nHalfPoints);
    if (p_stTo.bBold != p_stFrom.bBold)
        p_stTo.bBold ? p_hOut.Word("b") : p_hOut.Word("b", 0);
    if (p_stTo.bItalic != p_stFrom.bItalic)
        p_stTo.bItalic ? p_hOut.Word("i") : p_hOut.Word("i", 0);
    if (p_stTo.bUnderline != p_stFrom.bUnderline)
        p_stTo.bUnderline ? p_hOut.Word("ul") : p_hOut.Word("ulnone");
    if (p_stTo.bStrike != p_stFrom.bStrike)
        p_stTo.bStrike ? p_hOut.Word("strike") : p_hOut.Word("strike", 0);
    if (p_stTo.nColor != p_stFrom.nColor)
        p_hOut.Word("cf", p_stTo.nColor);
}

const char* AlignmentWord(Qt::Alignment p_eAlign)
{
    const Qt::Alignment eHorizontal = p_eAlign & Qt::AlignHorizontal_Mask;
    if (eHorizontal & Qt::AlignHCenter)
        return "qc";
    if (eHorizontal & Qt::AlignJustify)
        return "qj";
    if (eHorizontal & (Qt::AlignRight | Qt::AlignTrailing))
        return "qr";
    return "ql";
}

// Opens the outer group, which Write() closes after the last paragraph. The semicolon right after
// "colortbl" is the empty entry 0, so the colours that follow get the numbers ColorIndex() gave
// out.
void WriteTables(ZRtfOut& p_hOut, const ZRtfTables& p_hTables)
{
    p_hOut.Raw("{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041{\\fonttbl");
    for (qsizetype i = 0; i < p_hTables.Fonts().size(); ++i) {
        p_hOut.Raw("{");
        p_hOut.Word("f", int(i));
        p_hOut.Word("fnil");
        p_hOut.Word("fcharset", 128);
        p_hOut.Text(p_hTables.Fonts()[i]);
        p_hOut.Raw(";}");
    }
    p_hOut.Raw("}\r\n{\\colortbl ;");
    for (const QRgb nRgb : p_hTables.Colors()) {
        p_hOut.Word("red", qRed(nRgb));
        p_hOut.Word("green", qGreen(nRgb));
        p_hOut.Word("blue", qBlue(nRgb));
        p_hOut.Raw(";");
    }
    p_hOut.Raw("}\r\n");
    p_hOut.Word("viewkind", 4);
    p_hOut.Word("uc", 1);
    p_hOut.Word("pard");
}

// Calls p_fnVisit(block, fragment text, format index, format) for every piece of text inside
// [p_nStart, p_nEnd), and p_fnBlockEnd(block, separator inside the range) after each block.
template <typename Visit, typename BlockEnd>
void ForEachPiece(const QTextDocument& p_hDocument, int p_nStart, int p_nEnd, Visit p_fnVisit, BlockEnd p_fnBlockEnd)
{
    for (QTextBlock hBlock = p_hDocument.findBlock(p_nStart); hBlock.isValid() && hBlock.position() < p_nEnd;
         hBlock = hBlock.next()) {
        bool bAny = false;
        for (auto it = hBlock.begin(); !it.atEnd(); ++it) {
            const QTextFragment hFragment = it.fragment();
            const int nPosition = hFragment.position();
            const int nFrom = std::max(nPosition, p_nStart);
            const int nTo = std::min(nPosition + hFragment.length(), p_nEnd);
            if (nFrom >= nTo)
                continue;
            // The view handed to the visitor points into this local string, so a visitor must not
            // keep it.
            const QString sText = hFragment.text();
            p_fnVisit(hBlock, QStringView(sText).mid(nFrom - nPosition, nTo - nFrom), hFragment.charFormatIndex(),
                      hFragment.charFormat());
            bAny = true;
        }
        // A block's length includes its separator: "abc" at position 0 has length 4 and its
        // separator at 3. An empty paragraph has no piece, so it is reported through its separator
        // alone.
        const int nSeparator = hBlock.position() + hBlock.length() - 1;
        const bool bSeparator = nSeparator >= p_nStart && nSeparator < p_nEnd;
        if (bAny || bSeparator)
            p_fnBlockEnd(hBlock, bSeparator);
    }
}

} // namespace

QString ZRtfWriter::Write(const QTextDocument& p_hDocument)
{
    // The character count includes the last block's separator, which is left out here; the closing
    // "par" stands for it.
    return Write(p_hDocument, 0, p_hDocument.characterCount() - 1);
}

QString ZRtfWriter::Write(const QTextDocument& p_hDocument, int p_nStart, int p_nEnd)
{
    // Positions outside the document are pulled in, and an end before the start gives an empty
    // range. The start is clamped first because it is the lower bound for the end.
    const int nLast = std::max(0, p_hDocument.characterCount() - 1);
    const int nStart = std::clamp(p_nStart, 0, nLast);
    const int nEnd = std::clamp(p_nEnd, nStart, nLast);

    ZRtfTables hTables(p_hDocument);
    ForEachPiece(
        p_hDocument, nStart, nEnd,
        [&](const QTextBlock&, QStringView, int p_nIndex, const QTextCharFormat& p_hFormat) { hTables.Format(p_hFormat, p_nIndex); },
        [](const QTextBlock&, bool) {});

    ZRtfOut hOut(qsizetype(nEnd - nStart) * 2 + 512);
    WriteTables(hOut, hTables);
    ZRtfCharFormat stCurrent; // the state a reader starts in
    const char* szAlign = "ql";
    // The alignment is written once a paragraph starts, and only when it changes.
    const auto StartBlock = [&](const QTextBlock& p_hBlock) {
        const char* szBlockAlign = AlignmentWord(p_hBlock.blockFormat().alignment());
        // Compared by content, since equal literals need not share one address.
        if (std::string_view(szBlockAlign) != szAlign) {
            szAlign = szBlockAlign;
            hOut.Word(szAlign);
        }
    };
    bool bBlockStarted = false;
    ForEachPiece(
        p_hDocument, nStart, nEnd,
        [&](const QTextBlock& p_hBlock, QStringView p_sText, int p_nIndex, const QTextCharFormat& p_hFormat) {
            if (!bBlockStarted) {
                StartBlock(p_hBlock);
                bBlockStarted = true;
            }
            const ZRtfCharFormat stFormat = hTables.Format(p_hFormat, p_nIndex);
            WriteFormatChange(hOut, stCurrent, stFormat);
            stCurrent = stFormat;
            hOut.Text(p_sText);
        },
        [&](const QTextBlock& p_hBlock, bool p_bSeparator) {
            // An empty paragraph had no piece to bring out its alignment, so that happens here,
            // before its "par".
            if (!bBlockStarted)
                StartBlock(p_hBlock);
            bBlockStarted = false;
            if (p_bSeparator) {
                hOut.Word("par");
                hOut.EndLine();
            }
        });
    // Every paragraph ends with a mark; a reader ends the last one there without opening another.
    hOut.Word("par");
    hOut.Raw("}");
    return hOut.Result();
}
