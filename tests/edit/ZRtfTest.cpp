#include "edit/ZRtfCodePage.h"
#include "edit/ZRtfReader.h"
#include "edit/ZRtfWriter.h"
#include "platform/ZCodePage.h"
#include "platform/ZError.h"

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QString ReadText(const QString& p_sRtf)
{
    QTextDocument hDocument;
    QTextCursor hCursor(&hDocument);
    ZRtfReader::Read(p_sRtf, hCursor);
    // The raw text keeps no-break spaces, which the plain text turns into spaces.
    return hDocument.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// What RTF carries of one character, resolved against the document's default font.
struct CharProps
{
    QString sFamily;
    qreal nPoints;
    bool bBold, bItalic, bUnderline, bStrike;
    QColor hColor;
    bool operator==(const CharProps&) const = default;
};

CharProps PropsAt(const QTextDocument& p_hDocument, int p_nPos)
{
    QTextCursor hCursor(const_cast<QTextDocument*>(&p_hDocument));
    hCursor.setPosition(p_nPos + 1);
    const QTextCharFormat hFormat = hCursor.charFormat();
    const QFont hFont = hFormat.font().resolve(p_hDocument.defaultFont());
    const QColor hColor = hFormat.hasProperty(QTextFormat::ForegroundBrush) ? hFormat.foreground().color() : QColor();
    return {hFont.families().value(0, hFont.family()), hFont.pointSizeF(), hFont.weight() > QFont::Medium,
            hFont.italic(), hFont.underline(), hFont.strikeOut(), hColor};
}

// Compares text, every character's format and every paragraph's alignment.
void ExpectSameContent(const QTextDocument& p_hExpected, const QTextDocument& p_hActual)
{
    ASSERT_EQ(p_hActual.toPlainText(), p_hExpected.toPlainText());
    const QString sText = p_hExpected.toPlainText();
    for (int i = 0; i < sText.size(); ++i) {
        if (sText[i] == u'\n')
            continue;
        const CharProps a = PropsAt(p_hExpected, i), b = PropsAt(p_hActual, i);
        EXPECT_EQ(a.sFamily, b.sFamily) << "at " << i;
        EXPECT_EQ(a.nPoints, b.nPoints) << "at " << i;
        EXPECT_EQ(a.bBold, b.bBold) << "at " << i;
        EXPECT_EQ(a.bItalic, b.bItalic) << "at " << i;
        EXPECT_EQ(a.bUnderline, b.bUnderline) << "at " << i;
        EXPECT_EQ(a.bStrike, b.bStrike) << "at " << i;
        EXPECT_EQ(a.hColor, b.hColor) << "at " << i;
    }
    for (QTextBlock a = p_hExpected.begin(), b = p_hActual.begin(); a.isValid() && b.isValid(); a = a.next(), b = b.next())
        EXPECT_EQ(a.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  b.blockFormat().alignment() & Qt::AlignHorizontal_Mask)
            << "paragraph " << a.blockNumber();
}

QTextCharFormat Format(const QString& p_sFamily, qreal p_nPoints, bool p_bBold = false, bool p_bItalic = false,
                       bool p_bUnderline = false, bool p_bStrike = false, QColor p_hColor = {})
{
    QTextCharFormat hFormat;
    hFormat.setFontFamilies({p_sFamily});
    hFormat.setFontPointSize(p_nPoints);
    hFormat.setFontWeight(p_bBold ? QFont::Bold : QFont::Normal);
    hFormat.setFontItalic(p_bItalic);
    hFormat.setFontUnderline(p_bUnderline);
    hFormat.setFontStrikeOut(p_bStrike);
    if (p_hColor.isValid())
        hFormat.setForeground(p_hColor);
    return hFormat;
}

// A document with every format the writer carries, Japanese text, escapes, tabs, line breaks,
// empty and aligned paragraphs.
void FillRichDocument(QTextDocument& p_hDocument)
{
    p_hDocument.setDefaultFont(QFont(QStringLiteral("MS UI Gothic"), 9));
    QTextCursor c(&p_hDocument);
    c.insertText(QStringLiteral("plain {braces} \\back\\slash\t"), Format(QStringLiteral("MS UI Gothic"), 9));
    c.insertText(QStringLiteral("太字"), Format(QStringLiteral("MS UI Gothic"), 9, true));
    c.insertText(QStringLiteral("斜体"), Format(QStringLiteral("Arial"), 12, false, true));
    c.insertText(QStringLiteral("下線"), Format(QStringLiteral("Arial"), 10.5, false, false, true));
    c.insertText(QStringLiteral("取消"), Format(QStringLiteral("ＭＳ 明朝"), 20, false, false, false, true));
    c.insertText(QStringLiteral("赤") + QChar(QChar::LineSeparator) + QStringLiteral("red"),
                 Format(QStringLiteral("Arial"), 12, true, true, true, false, QColor(255, 0, 0)));
    c.insertText(QStringLiteral("😀 é ~"), Format(QStringLiteral("Arial"), 12, false, false, false, false, QColor(0, 0, 0)));
    QTextBlockFormat hCentre;
    hCentre.setAlignment(Qt::AlignHCenter);
    c.insertBlock(hCentre);
    c.insertText(QStringLiteral("centred"), Format(QStringLiteral("MS UI Gothic"), 9));
    QTextBlockFormat hRight;
    hRight.setAlignment(Qt::AlignRight);
    c.insertBlock(hRight);
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("last"), Format(QStringLiteral("MS UI Gothic"), 9));
    c.insertBlock(QTextBlockFormat());
}

TEST(RtfRoundTrip, WholeDocumentReadsBackToTheSameTextAndFormats)
{
    QTextDocument hSource;
    FillRichDocument(hSource);
    const QString sRtf = ZRtfWriter::Write(hSource);
    ASSERT_TRUE(ZRtfReader::IsRtf(sRtf));

    QTextDocument hCopy;
    hCopy.setDefaultFont(hSource.defaultFont());
    QTextCursor hCursor(&hCopy);
    ZRtfReader::Read(sRtf, hCursor);
    ExpectSameContent(hSource, hCopy);
    // Writing what was read gives the same RTF again.
    EXPECT_EQ(ZRtfWriter::Write(hCopy), sRtf);
}

TEST(RtfRoundTrip, RangesKeepTheirParagraphBreaks)
{
    QTextDocument hSource;
    hSource.setPlainText(QStringLiteral("ab\ncd\n\nef"));
    struct Case { int nStart, nEnd; const char* szText; };
    const Case aCases[] = {
        {0, 2, "ab"}, {1, 4, "b\nc"}, {0, 3, "ab\n"}, {2, 3, "\n"}, {3, 7, "cd\n\n"}, {0, 0, ""}, {0, 100, "ab\ncd\n\nef"},
    };
    for (const Case& stCase : aCases) {
        const QString sRtf = ZRtfWriter::Write(hSource, stCase.nStart, stCase.nEnd);
        EXPECT_EQ(ReadText(sRtf), QString::fromUtf8(stCase.szText)) << stCase.nStart << "-" << stCase.nEnd;
    }
}

TEST(RtfRoundTrip, InsertedInTheMiddleOfAParagraphJoinsIt)
{
    QTextDocument hSource;
    hSource.setPlainText(QStringLiteral("XY\nZ"));
    const QString sRtf = ZRtfWriter::Write(hSource);

    QTextDocument hTarget;
    hTarget.setPlainText(QStringLiteral("1234"));
    QTextCursor hCursor(&hTarget);
    hCursor.setPosition(2);
    ZRtfReader::Read(sRtf, hCursor);
    EXPECT_EQ(hTarget.toPlainText(), QStringLiteral("12XY\nZ34"));
}

TEST(RtfReader, ReadsTextOfEachConstruct)
{
    struct Case { const char* szRtf; const char* szText; };
    const Case aCases[] = {
        {R"({\rtf1\ansi Hello\par World})", "Hello\nWorld"},
        {R"({\rtf1 a\par\par b\par})", "a\n\nb"},
        {R"({\rtf1 one\line two\tab three})", "one\u2028two\tthree"},
        {R"({\rtf1 \{x\}\\y})", "{x}\\y"},
        {R"({\rtf1 a\~b\_c\-d})", "a\u00a0b\u2011cd"},
        {R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80})", "café €"},
        {R"({\rtf1\ansi\ansicpg932 \'82\'a0\'82\'a2})", "あい"},
        {R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil\fcharset128 MS UI Gothic;}}\f0 \'93\'fa\'96\'7b})", "日本"},
        {R"({\rtf1\ansi\ansicpg932 \'83\\})", "ソ"},   // trail byte written as an escaped character
        {R"({\rtf1\ansi\ansicpg932 \'88\'9fx})", "亜x"}, // a complete pair takes no further byte
        {R"({\rtf1\uc1 \u12354?\u12356?})", "あい"},
        {R"({\rtf1\uc2 \u12354\'82\'a0!})", "あ!"},
        {R"({\rtf1\uc0 \u12354 x})", "あx"},
        {R"({\rtf1 \u-10179?\u-8704?})", "😀"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl ;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}}{\info{\title T}}body})", "body"},
        {R"({\rtf1 a{\*\generator Writer 1.0;}b{\*\unknowndest xyz}c})", "abc"},
        {R"({\rtf1 a{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}b})", "alinkb"},
        {R"({\rtf1 {\pict\wmetafile8 0102ff}x})", "x"},
        {R"({\rtf1 a\bin3 {}}b})", "ab"},
        {R"({\rtf1 line
break})", "linebreak"},
        {R"({\rtf1 a\
b})", "a\nb"},
        {R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})", "—–•‘’“”"},
        {R"({\rtf1 text}trailing ignored)", "text"},
        // Bytes decode in the font that applies to them: in a double-byte run the associated
        // font, whatever the run's own font is.
        {R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil\fcharset128 MS Mincho;}{\f1\froman\fcharset0 Times;}})"
         R"(\loch\f1\hich\af1\dbch\af0 \'82\'b1\'82\'f1\'82\'c9\'82\'bf\'82\'cd\loch\f1 caf\'e9})", "こんにちはcafé"},
        {R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset128 Gothic;}}\f0\hich\af0\dbch\af1\hich \'e9\dbch \'93\'fa})", "é日"},
        {R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset128 Gothic;}}\f1 \'93\'fa\f0 \'e9})", "日é"},
        {R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset128 Gothic;}}\f0\dbch\af1 \'83\\\'88\'9f})", "ソ亜"},
        {R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset128 Gothic;}}\f0\dbch\af1\uc2\u26085\'93\'fa\u26412\'3f\'3fx})", "日本x"},
        {R"({\rtf1\ansi\dbch\u12371\'3f\u12435\'3f})", "こん"},
        // An escaped control character is no more text than a raw one.
        {R"({\rtf1\ansi a\'01\'0d\'0a\'09b})", "a\tb"},
    };
    for (const Case& stCase : aCases)
        EXPECT_EQ(ReadText(QString::fromUtf8(stCase.szRtf)), QString::fromUtf8(stCase.szText)) << stCase.szRtf;
}

// A control character written as \'hh once entered the document; the writer gave it out as
// \u15?, which the reader drops, so a round trip changed the text.
TEST(RtfReader, ControlCharactersWrittenAsHexBytesCarryNoText)
{
    struct Case { const char* szRtf; const char* szText; };
    const Case aCases[] = {
        {R"({\rtf1 \'0f})", ""},
        {R"({\rtf1 a\'0fb\'09c\'0d\'0ad})", "ab\tcd"},
        {R"({\rtf1\ansi\ansicpg932 \'82\'a0\'10\'82\'a2})", "あい"},
    };
    for (const Case& stCase : aCases) {
        const QString sText = ReadText(QString::fromUtf8(stCase.szRtf));
        EXPECT_EQ(sText, QString::fromUtf8(stCase.szText)) << stCase.szRtf;
        QTextDocument hDocument;
        QTextCursor hCursor(&hDocument);
        ZRtfReader::Read(QString::fromUtf8(stCase.szRtf), hCursor);
        EXPECT_EQ(ReadText(ZRtfWriter::Write(hDocument)), sText) << stCase.szRtf;
    }
}

TEST(RtfReader, ReadsCharacterAndParagraphFormats)
{
    QTextDocument hDocument;
    hDocument.setDefaultFont(QFont(QStringLiteral("MS UI Gothic"), 9));
    QTextCursor hCursor(&hDocument);
    ZRtfReader::Read(QString::fromUtf8(R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1 Courier;}}{\colortbl ;\red0\green128\blue255;})"
                                       R"(\qc d\f0\fs36\b B\b0\i I\i0\ul U\ulnone\strike S\strike0\cf1 C{\b G}g\plain P\par\pard L})"),
                     hCursor);
    ASSERT_EQ(hDocument.toPlainText(), QStringLiteral("dBIUSCGgP\nL"));
    const QString sText = hDocument.toPlainText();
    auto At = [&](QChar c) { return PropsAt(hDocument, int(sText.indexOf(c))); };
    EXPECT_EQ(At(u'd'), (CharProps{QStringLiteral("Courier"), 12, false, false, false, false, {}}));
    EXPECT_EQ(At(u'B'), (CharProps{QStringLiteral("Arial"), 18, true, false, false, false, {}}));
    EXPECT_EQ(At(u'I'), (CharProps{QStringLiteral("Arial"), 18, false, true, false, false, {}}));
    EXPECT_EQ(At(u'U'), (CharProps{QStringLiteral("Arial"), 18, false, false, true, false, {}}));
    EXPECT_EQ(At(u'S'), (CharProps{QStringLiteral("Arial"), 18, false, false, false, true, {}}));
    EXPECT_EQ(At(u'C'), (CharProps{QStringLiteral("Arial"), 18, false, false, false, false, QColor(0, 128, 255)}));
    EXPECT_EQ(At(u'G'), (CharProps{QStringLiteral("Arial"), 18, true, false, false, false, QColor(0, 128, 255)}));
    EXPECT_EQ(At(u'g'), (CharProps{QStringLiteral("Arial"), 18, false, false, false, false, QColor(0, 128, 255)}));
    EXPECT_EQ(At(u'P'), (CharProps{QStringLiteral("Courier"), 12, false, false, false, false, {}}));
    EXPECT_EQ(hDocument.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(hDocument.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

// The properties of the characters at each of the given texts of a document.
struct RunCase
{
    const char* szText;
    CharProps stProps;
};

void ExpectRuns(const char* p_szRtf, const char* p_szText, std::initializer_list<RunCase> p_hRuns)
{
    QTextDocument hDocument;
    hDocument.setDefaultFont(QFont(QStringLiteral("MS UI Gothic"), 9));
    QTextCursor hCursor(&hDocument);
    ZRtfReader::Read(QString::fromUtf8(p_szRtf), hCursor);
    const QString sText = hDocument.toPlainText();
    ASSERT_EQ(sText, QString::fromUtf8(p_szText)) << p_szRtf;
    for (const RunCase& stRun : p_hRuns) {
        const QString sRun = QString::fromUtf8(stRun.szText);
        const qsizetype nStart = sText.indexOf(sRun);
        ASSERT_GE(nStart, 0) << stRun.szText;
        for (qsizetype i = nStart; i < nStart + sRun.size(); ++i)
            EXPECT_EQ(PropsAt(hDocument, int(i)), stRun.stProps) << p_szRtf << "\nat \"" << stRun.szText << "\" " << i - nStart;
    }
}

const QColor s_hRed(255, 0, 0);

TEST(RtfReader, ReadsJapaneseWrittenWithAssociatedFontsAsWordWritesIt)
{
    // The formats come from the run, the font of the Japanese text from the double-byte font.
    ExpectRuns(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\froman\fcharset0 Times New Roman;})"
               R"({\f1\fnil\fcharset128 \'82\'6c\'82\'72 \'96\'be\'92\'a9;}}{\colortbl;\red255\green0\blue0;})"
               R"(\pard\plain \rtlch\fcs1 \af0\afs24 \ltrch\fcs0 \fs24\loch\f0\hich\af0\dbch\af1 )"
               R"(\'82\'b1\'82\'f1\'82\'c9\'82\'bf\'82\'cd)"
               R"({\rtlch\fcs1 \af0 \ltrch\fcs0 \b\i\ul\cf1\loch\f0\hich\af0\dbch\af1 \'90\'a2\'8a\'45})"
               R"(\loch\f0 Hello \hich\af0\dbch\af1\loch caf\hich\'e9\par})",
               "こんにちは世界Hello café",
               {{"こんにちは", {QStringLiteral("ＭＳ 明朝"), 12, false, false, false, false, {}}},
                {"世界", {QStringLiteral("ＭＳ 明朝"), 12, true, true, true, false, s_hRed}},
                {"Hello café", {QStringLiteral("Times New Roman"), 12, false, false, false, false, {}}}});
}

TEST(RtfReader, ReadsTheAssociatedFormatsOfJapaneseAsLibreOfficeWritesThem)
{
    // Bold, italic, size and font given to the double-byte font belong to the East Asian
    // characters of the run: Latin letters keep the run's own, and spaces, digits and
    // punctuation go with the characters before them.
    ExpectRuns(R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman\fcharset0 Liberation Serif;}{\f1\fnil\fcharset0 Noto Sans CJK JP;}})"
               R"(\pard\plain {\rtlch \ltrch\loch\f0\fs24 Latin }{\rtlch \ltrch\dbch\af1\ab\loch\f0\fs24 \u26085\'3f\u26412\'3f})"
               R"({\dbch\afs36 \u12354\'3f\u12356\'3f}{\dbch\ab \u12371\'3f, 12}{\i\dbch\af1\ai0\ab\afs36\loch\fs20 )"
               R"(Word\u35486\'3f\u12290\'3f 1 two}\par})",
               "Latin 日本あいこ, 12Word語。 1 two",
               {{"Latin ", {QStringLiteral("Liberation Serif"), 12, false, false, false, false, {}}},
                {"日本", {QStringLiteral("Noto Sans CJK JP"), 12, true, false, false, false, {}}},
                {"あい", {QStringLiteral("Liberation Serif"), 18, false, false, false, false, {}}},
                {"こ, 12", {QStringLiteral("Liberation Serif"), 12, true, false, false, false, {}}},
                {"Word", {QStringLiteral("Liberation Serif"), 10, false, true, false, false, {}}},
                {"語。 1 ", {QStringLiteral("Noto Sans CJK JP"), 18, true, false, false, false, {}}},
                {"two", {QStringLiteral("Liberation Serif"), 10, false, true, false, false, {}}}});
}

TEST(RtfReader, AssociatedFormatsStayWithTheirKindGroupAndPlain)
{
    const char* szFonts = R"({\fonttbl{\f0\fswiss Arial;}{\f2\fswiss Tahoma;}})";
    // What follows \rtlch or \fcs1 describes right-to-left text only.
    ExpectRuns((std::string(R"({\rtf1)") + szFonts
                + R"({\rtlch\fcs1 \ab\ai\af2\afs40 \ltrch\fcs0 \b0\f0\fs20 plain \u1488\'3f\u1489\'3f}})")
                   .c_str(),
               "plain אב",
               {{"plain ", {QStringLiteral("Arial"), 10, false, false, false, false, {}}},
                {"אב", {QStringLiteral("Tahoma"), 20, true, true, false, false, {}}}});
    // A group takes its associated formats with it; \plain ends them.
    ExpectRuns((std::string(R"({\rtf1)") + szFonts
                + R"({\dbch\ab\aul\astrike \u26085\'3f}\u26412\'3f{\dbch\ab X\plain \u26085\'3f\dbch\ab0 \u35486\'3f}})")
                   .c_str(),
               "日本X日語",
               {{"日", {QStringLiteral("Arial"), 12, true, false, true, true, {}}},
                {"本X日語", {QStringLiteral("Arial"), 12, false, false, false, false, {}}}});
}

TEST(RtfReader, RefusesTextThatIsNotRtfAndInsertsNothing)
{
    for (const char* szText : {"", "plain text", " {\\rtf1 x}", "{rtf1 x}", "{\\rt x}"}) {
        QTextDocument hDocument;
        hDocument.setPlainText(QStringLiteral("kept"));
        QTextCursor hCursor(&hDocument);
        EXPECT_FALSE(ZRtfReader::IsRtf(QString::fromUtf8(szText))) << szText;
        EXPECT_THROW(ZRtfReader::Read(QString::fromUtf8(szText), hCursor), ZError) << szText;
        EXPECT_EQ(hDocument.toPlainText(), QStringLiteral("kept"));
    }
}

TEST(RtfReader, MalformedInputEndsWithoutHarm)
{
    const QString sDeep = QStringLiteral("{\\rtf1 a") + QString(100000, u'{') + QStringLiteral("deep") + QString(100000, u'}') + QStringLiteral("b}");
    struct Case { QString sRtf; QString sText; };
    const Case aCases[] = {
        {QStringLiteral("{\\rtf1 open {\\b bold"), QStringLiteral("open bold")},
        {QStringLiteral("{\\rtf1 a}}}}b"), QStringLiteral("a")},
        {QStringLiteral("{\\rtf1 \\fs999999999999999999 big}"), QStringLiteral("big")},
        {QStringLiteral("{\\rtf1 \\fs-40 neg}"), QStringLiteral("neg")},
        {sDeep, QStringLiteral("ab")},
        {QStringLiteral("{\\rtf1 x\\'"), QStringLiteral("x")},
        {QStringLiteral("{\\rtf1 x\\'4"), QStringLiteral("x")},
        {QStringLiteral("{\\rtf1 x\\'zzy}"), QStringLiteral("xzzy")},
        {QStringLiteral("{\\rtf1\\ansicpg932 x\\'82}"), QStringLiteral("x\uFFFD")},
        {QStringLiteral("{\\rtf1 \\u99999999?a\\u-99999?b}"), QStringLiteral("\uFFFDa\uFFFDb")},
        {QStringLiteral("{\\rtf1 \\uc99999999 \\u65 skipped all}"), QStringLiteral("A")},
        {QStringLiteral("{\\rtf1 \\") + QString(5000, u'x') + QStringLiteral(" after}"), QStringLiteral("after")},
        {QStringLiteral("{\\rtf1 a\\bin999999999999 lost}"), QStringLiteral("a")},
        {QStringLiteral("{\\rtf1 {\\colortbl\\red999;}\\cf5 c\\cf-1 d\\f77 e}"), QStringLiteral("cde")},
        {QStringLiteral("{\\rtf"), QString()},
        {QStringLiteral("{\\rtf1 \\"), QString()},
        {QStringLiteral("{\\rtf1 {\\*"), QString()},
        {QStringLiteral("{\\rtf1 \\ansicpg-5 \\'41\\ansicpg0 \\'42\\ansicpg99999 \\'43}"), QStringLiteral("ABC")},
    };
    for (const Case& stCase : aCases)
        EXPECT_EQ(ReadText(stCase.sRtf), stCase.sText) << stCase.sRtf.left(60).toStdString();
}

TEST(RtfReader, ReadsLongRunsOfBytes)
{
    // Japanese text as many writers put it, in one paragraph of about 1 MB of RTF: each lead
    // byte as \'hh and a trail byte in the ASCII range as the character itself; and Latin and
    // Japanese alternating in a double-byte run with associated formats, each change a new
    // format. (bench/edit measures how fast such input reads; going over the pending bytes
    // again at every character would take minutes.)
    struct Case { const char* szStart; const char* szUnit; int nCount; const char* szText; };
    const Case aCases[] = {
        {"{\\rtf1\\ansi\\ansicpg932 ", "\\'83|", 200000, "ポ"}, // katakana "po", 0x83 0x7C
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset128 Gothic;}}\\f0\\dbch\\af1\\ab ", "a\\'82\\'a0", 100000, "aあ"},
    };
    for (const Case& stCase : aCases) {
        const QString sRtf = QString::fromUtf8(stCase.szStart) + QString::fromUtf8(stCase.szUnit).repeated(stCase.nCount) + u'}';
        EXPECT_EQ(ReadText(sRtf), QString::fromUtf8(stCase.szText).repeated(stCase.nCount)) << stCase.szUnit;
    }
}

TEST(RtfCodePage, DecodesCodePage932AsThePlatformDoes)
{
    // Every single byte and every pair a lead byte starts, then random texts of valid and
    // invalid bytes, where a bad pair or a lone lead byte must come out the same too.
    for (int nFirst = 0; nFirst < 256; ++nFirst) {
        const QByteArray hSingle(1, char(nFirst));
        ASSERT_EQ(ZRtfCodePage::Decode(hSingle, ZRtfCodePage::Japanese), ZCodePage::FromCp932(hSingle)) << nFirst;
        if (!ZRtfCodePage::IsLeadByte(ZRtfCodePage::Japanese, static_cast<unsigned char>(nFirst)))
            continue;
        for (int nSecond = 0; nSecond < 256; ++nSecond) {
            const QByteArray hPair = hSingle + char(nSecond);
            ASSERT_EQ(ZRtfCodePage::Decode(hPair, ZRtfCodePage::Japanese), ZCodePage::FromCp932(hPair))
                << nFirst << " " << nSecond;
        }
    }
    QRandomGenerator hRandom(932);
    const char aBytes[] = "\x81\x82\x83\x88\x9f\xe0\xfc\xfd\xa0\xb1\x40\x7f\x80\x5c\x41\x20\x00\xff";
    for (int nRound = 0; nRound < 2000; ++nRound) {
        QByteArray hBytes;
        const int nLength = int(hRandom.bounded(12));
        for (int i = 0; i < nLength; ++i)
            hBytes += aBytes[hRandom.bounded(int(sizeof(aBytes) - 1))];
        ASSERT_EQ(ZRtfCodePage::Decode(hBytes, ZRtfCodePage::Japanese), ZCodePage::FromCp932(hBytes)) << hBytes.toHex().toStdString();
    }
}

TEST(RtfReader, SurvivesRandomBytes)
{
    QRandomGenerator hRandom(20081224);
    const char aAlphabet[] = "{}\\'*;0123456789-abfiu rtfsclpq\r\n\x82\xa0";
    for (int nRound = 0; nRound < 300; ++nRound) {
        QString sRtf = QStringLiteral("{\\rtf1 ");
        const int nLength = int(hRandom.bounded(400));
        for (int i = 0; i < nLength; ++i)
            sRtf += QLatin1Char(aAlphabet[hRandom.bounded(int(sizeof(aAlphabet) - 1))]);
        QTextDocument hDocument;
        QTextCursor hCursor(&hDocument);
        ZRtfReader::Read(sRtf, hCursor);
        // Whatever came in, what the document now holds can be written and read again.
        QTextDocument hCopy;
        QTextCursor hCopyCursor(&hCopy);
        ZRtfReader::Read(ZRtfWriter::Write(hDocument), hCopyCursor);
        EXPECT_EQ(hCopy.toRawText().toStdString(), hDocument.toRawText().toStdString()) << sRtf.toStdString();
    }
}

} // namespace
