// The HTML view of a message with data-only documents: nothing in them names a file, a folder
// or a network address, only data: URLs built from the input. Input: one byte of options, then
// the document as UTF-8. The view shows any document within the time limit and keeps its text.
#include "support/ZFuzzSupport.h"

#include "edit/ZHtmlView.h"

#include <QBuffer>
#include <QImage>
#include <QTextDocument>

namespace {

// Takes out everything through which a document could name a resource of its own choosing, so
// the only resources are the data: URLs this target adds.
QString DataOnly(QString p_sHtml)
{
    // Every way a document names a resource goes through one of these words; a CSS escape or a
    // character reference could spell one of them in pieces, so backslashes and "&" go too.
    static const QStringList s_hWords{QStringLiteral("src"), QStringLiteral("href"), QStringLiteral("background"),
                                      QStringLiteral("url"), QStringLiteral("import")};
    for (bool bChanged = true; bChanged;) {
        bChanged = false;
        for (const QChar cGone : {QLatin1Char('\\'), QLatin1Char('&')})
            if (p_sHtml.contains(cGone)) {
                p_sHtml.remove(cGone);
                bChanged = true;
            }
        for (const QString& sWord : s_hWords)
            if (p_sHtml.contains(sWord, Qt::CaseInsensitive)) {
                p_sHtml.remove(sWord, Qt::CaseInsensitive);
                bChanged = true;
            }
    }
    return p_sHtml;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize)
{
    if (p_nSize < 1)
        return 0;
    const QByteArray hInput = ZFuzz::Bytes(p_pData + 1, p_nSize - 1);
    const qsizetype nSplit = hInput.size() / 4;
    QString sHtml = DataOnly(QString::fromUtf8(hInput.mid(nSplit)));
    // The first quarter of the input travels as the payload of embedded resources.
    const QByteArray hPayload = hInput.left(nSplit);
    if (p_pData[0] & 1)
        sHtml += QStringLiteral("<img src=\"data:image/png;base64,%1\">").arg(QString::fromLatin1(hPayload.toBase64()));
    if (p_pData[0] & 2)
        sHtml.prepend(QStringLiteral("<link rel=\"stylesheet\" href=\"data:text/css,%1\">")
                          .arg(QString::fromLatin1(hPayload.toPercentEncoding())));
    if (p_pData[0] & 4)
        sHtml += QStringLiteral("<table background=\"data:image/gif;base64,%1\"><tr><td>x</td></tr></table>")
                     .arg(QString::fromLatin1(hPayload.toBase64()));

    ZHtmlView hView;
    hView.SetDocumentText(sHtml);
    ZFUZZ_CHECK(hView.DocumentText() == sHtml);
    hView.resize(320, 240);
    (void)hView.document()->toPlainText();
    (void)hView.document()->size();
    return 0;
}

void ZFuzzWriteSeeds(const ZFuzz::ZSeedWriter& p_hSeeds)
{
    // A tiny PNG, drawn by Qt, as the resource payload.
    QImage hImage(4, 4, QImage::Format_ARGB32);
    hImage.fill(Qt::red);
    QByteArray hPng;
    QBuffer hBuffer(&hPng);
    hBuffer.open(QIODevice::WriteOnly);
    hImage.save(&hBuffer, "PNG");
    const QByteArray hBody = QByteArrayLiteral("<p style='color:#ff0000; font-size:12pt'>赤い<b>太字</b></p>"
                                               "<table border=1><tr><td>1</td><td>2</td></tr></table><ul><li>x</li></ul>");
    QByteArray hSeed = hPng;
    while (hSeed.size() < hBody.size() / 3)
        hSeed += ' ';
    p_hSeeds.Add(QByteArray(1, '\1') + hSeed + hBody);
    p_hSeeds.Add(QByteArray(1, '\0') + hBody);
}
