// The RTF reader through the rich-text box, and the box's round trip. Input: the RTF text as
// UTF-8. Whatever the reader takes in, the box's RTF read into a second box gives the same
// text and writes the same RTF again, and a selection copied as RTF into an empty box is the
// selected text; text that is not RTF is refused and changes nothing.
#include "support/ZFuzzSupport.h"

#include "edit/ZRichTextBox.h"
#include "edit/ZRtfReader.h"
#include "edit/ZRtfWriter.h"
#include "platform/ZError.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

// A selection of the box, copied as RTF into an empty box, is the selected text there.
void CheckSelection(ZRichTextBox& p_hBox, quint32 p_nSeed)
{
    const qint32 nLength = static_cast<qint32>(p_hBox.Text().size());
    ZFuzz::ZRandom hRandom(p_nSeed);
    const qint32 nStart = static_cast<qint32>(hRandom.Next() % static_cast<quint32>(nLength + 1));
    const qint32 nCount = static_cast<qint32>(hRandom.Next() % static_cast<quint32>(nLength - nStart + 1));
    p_hBox.Select(nStart, nCount);
    // Text() shows a no-break space as a space, as the box's plain text does.
    const QString sSelected = p_hBox.SelectedText().replace(QChar::Nbsp, QLatin1Char(' '));
    ZRichTextBox hPasted;
    hPasted.SetSelectedRtf(p_hBox.SelectedRtf());
    if (hPasted.Text() != sSelected)
        std::fprintf(stderr, "selected %d+%d: %s\npasted: %s\n", nStart, nCount, qPrintable(ZFuzz::Escaped(sSelected)),
                     qPrintable(ZFuzz::Escaped(hPasted.Text())));
    ZFUZZ_CHECK(hPasted.Text() == sSelected);
}

} // namespace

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
    CheckSelection(hBox, static_cast<quint32>(qHash(sRtf)));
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
