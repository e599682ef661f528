#include "edit/ZHtmlView.h"

#include <QImage>
#include <QTextDocument>
#include <QUrl>

namespace {

// The payload of a data: URL, or a null array when the URL is not one or is malformed.
QByteArray DataUrlPayload(const QUrl& p_hUrl, bool& p_bImage)
{
    if (p_hUrl.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
        return {};
    const QString sPath = p_hUrl.path(QUrl::FullyEncoded);
    const qsizetype nComma = sPath.indexOf(QLatin1Char(','));
    if (nComma < 0)
        return {};
    const QString sMeta = sPath.left(nComma);
    const QByteArray hData = sPath.mid(nComma + 1).toLatin1();
    p_bImage = sMeta.startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
    if (sMeta.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return QByteArray::fromBase64(QByteArray::fromPercentEncoding(hData));
    return QByteArray::fromPercentEncoding(hData);
}

} // namespace

ZHtmlView::ZHtmlView(QWidget* p_hParent) : QTextBrowser(p_hParent)
{
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

void ZHtmlView::SetDocumentText(const QString& p_sHtml)
{
    m_sDocumentText = p_sHtml;
    setHtml(p_sHtml);
}

QVariant ZHtmlView::loadResource(int p_nType, const QUrl& p_hName)
{
    bool bImage = false;
    const QByteArray hPayload = DataUrlPayload(p_hName, bImage);
    // A refused resource must still come back as a value: with none, the document would go on
    // to look for the name on disk.
    const QVariant hRefused = QVariant::fromValue(QByteArray());
    if (hPayload.isNull())
        return hRefused;
    if (p_nType == QTextDocument::ImageResource) {
        QImage hImage;
        if (hImage.loadFromData(hPayload))
            return hImage;
        return hRefused;
    }
    if (p_nType == QTextDocument::StyleSheetResource || p_nType == QTextDocument::HtmlResource)
        return QString::fromUtf8(hPayload);
    return hPayload;
}
