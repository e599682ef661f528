#include "edit/ZRtfReader.h"
#include "edit/ZRtfWriter.h"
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
    };
    for (const Case& stCase : aCases)
        EXPECT_EQ(ReadText(QString::fromUtf8(stCase.szRtf)), QString::fromUtf8(stCase.szText)) << stCase.szRtf;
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

TEST(RtfReader, ReadsALongRunOfBytesWithPlainTrailBytes)
{
    // Japanese text as many writers put it: each lead byte as \'hh, a trail byte in the ASCII
    // range as the character itself; here one paragraph of 200000 characters, 1 MB of RTF.
    // (bench/edit measures how fast such input reads; going over the pending bytes again at
    // every character would take minutes.)
    const int nCount = 200000;
    QString sRtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg932 ");
    for (int i = 0; i < nCount; ++i)
        sRtf += QStringLiteral("\\'83|");
    sRtf += u'}';
    EXPECT_EQ(ReadText(sRtf), QString(nCount, QChar(0x30DD))); // katakana "po", 0x83 0x7C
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
