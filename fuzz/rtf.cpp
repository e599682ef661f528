// The RTF reader through the rich-text box, and the box's round trip. Input: the RTF text as
// UTF-8. Whatever the reader takes in, the box's RTF read into a second box gives the same
// text and writes the same RTF again; text that is not RTF is refused and changes nothing.
#include "support/ZFuzzSupport.h"

#include "edit/ZRichTextBox.h"
#include "edit/ZRtfReader.h"
#include "edit/ZRtfWriter.h"
#include "platform/ZError.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    const QString sRtf = QString::fromUtf8(reinterpret_cast<const char*>(p_pData), static_cast<qsizetype>(p_nSize));
    ZRichTextBox hBox;
    hBox.SetRtf(QStringLiteral("{\\rtf1 before}"));
    try {
        hBox.SetRtf(sRtf);
    } catch (const ZError&) {
        ZFUZZ_CHECK(!ZRtfReader::IsRtf(sRtf));
        ZFUZZ_CHECK(hBox.Text() == QLatin1String("before"));
        return 0;
    }
    ZFUZZ_CHECK(ZRtfReader::IsRtf(sRtf));
    const QString sText = hBox.Text();
    const QString sWritten = hBox.Rtf();

    ZRichTextBox hAgain;
    hAgain.SetRtf(sWritten);
    if (hAgain.Text() != sText || hAgain.Rtf() != sWritten)
        std::fprintf(stderr, "first:  %s\n%s\nsecond: %s\n%s\n", qPrintable(ZFuzz::Escaped(sText)), qPrintable(sWritten),
                     qPrintable(ZFuzz::Escaped(hAgain.Text())), qPrintable(hAgain.Rtf()));
    ZFUZZ_CHECK(hAgain.Text() == sText);
    ZFUZZ_CHECK(hAgain.Rtf() == sWritten);
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    QTextDocument hDocument;
    QTextCursor hCursor(&hDocument);
    QTextCharFormat hBold;
    hBold.setFontWeight(QFont::Bold);
    hBold.setForeground(QColor(200, 0, 0));
    QTextCharFormat hItalic;
    hItalic.setFontItalic(true);
    hItalic.setFontUnderline(true);
    hItalic.setFontPointSize(14);
    hItalic.setFontFamilies({QStringLiteral("MS UI Gothic")});
    hCursor.insertText(QStringLiteral("こんにちは "));
    hCursor.insertText(QStringLiteral("bold red"), hBold);
    hCursor.insertText(QStringLiteral("\tTab {braces} \\back\\"));
    QTextBlockFormat hCentred;
    hCentred.setAlignment(Qt::AlignHCenter);
    hCursor.insertBlock(hCentred);
    hCursor.insertText(QStringLiteral("italic 😀 underlined"), hItalic);
    p_hSeeds.Add(ZRtfWriter::Write(hDocument).toUtf8());
    p_hSeeds.Add(QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72 Gothic;}}"
                                   "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs18 \\'82\\'a0\\cf1 x\\uc1\\u8364?\\par}"));
}
