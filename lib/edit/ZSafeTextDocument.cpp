#include "edit/ZSafeTextDocument.h"

#include <QImage>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QUrl>

namespace {

// The payload and media type of a data: URL; a null payload when the URL is not one.
struct DataUrl
{
    QByteArray hPayload;
    QString sMediaType;
};

DataUrl DecodeDataUrl(const QUrl& p_hUrl)
{
    if (p_hUrl.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
        return {};
    const QString sPath = p_hUrl.path(QUrl::FullyEncoded);
    const qsizetype nComma = sPath.indexOf(QLatin1Char(','));
    if (nComma < 0)
        return {};
    const QString sMeta = sPath.left(nComma);
    const QByteArray hData = QByteArray::fromPercentEncoding(sPath.mid(nComma + 1).toLatin1());
    const bool bBase64 = sMeta.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive);
    QByteArray hPayload = bBase64 ? QByteArray::fromBase64(hData) : hData;
    if (hPayload.isNull())
        hPayload = QByteArray("");
    return {hPayload, sMeta.section(u';', 0, 0).trimmed().toLower()};
}

// Stands in for an image that is refused or does not decode. It must not be null: Qt's image
// handling loads the image by its name itself when it gets no picture.
QImage PlaceholderImage()
{
    QImage hImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    hImage.fill(Qt::transparent);
    return hImage;
}

QVariant SafeImage(const DataUrl& p_stData)
{
    QImage hImage;
    if (p_stData.hPayload.isEmpty() || !hImage.loadFromData(p_stData.hPayload) || hImage.isNull())
        return PlaceholderImage();
    return hImage;
}

} // namespace

ZSafeTextDocument::ZSafeTextDocument(QObject* p_hParent) : QTextDocument(p_hParent) {}

ZSafeTextDocument* ZSafeTextDocument::Install(QTextEdit* p_hEdit)
{
    auto* hDocument = new ZSafeTextDocument(p_hEdit);
    // The edit deletes its own document when it takes this one.
    p_hEdit->setDocument(hDocument);
    return hDocument;
}

QTextDocumentFragment ZSafeTextDocument::FragmentFromHtml(const QString& p_sHtml, const QTextDocument* p_hTarget)
{
    if (qobject_cast<const ZSafeTextDocument*>(p_hTarget))
        return QTextDocumentFragment::fromHtml(p_sHtml, p_hTarget);
    // Without a resource document the fragment's own would read linked style sheets from disk.
    const ZSafeTextDocument hResources;
    return QTextDocumentFragment::fromHtml(p_sHtml, &hResources);
}

QVariant ZSafeTextDocument::SafeResource(int p_nType, const QUrl& p_hName)
{
    const DataUrl stData = DecodeDataUrl(p_hName);
    switch (p_nType) {
    case QTextDocument::ImageResource:
        return SafeImage(stData);
    case QTextDocument::HtmlResource:
    case QTextDocument::StyleSheetResource:
    case QTextDocument::MarkdownResource:
        return QString::fromUtf8(stData.hPayload);
    default:
        return stData.hPayload.isNull() ? QByteArray("") : stData.hPayload;
    }
}

QVariant ZSafeTextDocument::loadResource(int p_nType, const QUrl& p_hName)
{
    // Never the base class: it would ask the parent widget and then the file system.
    const QVariant hResource = SafeResource(p_nType, p_hName);
    // An image is kept, so that it is decoded once and not at every paint. Nothing else is: the
    // cache is by name alone, and a style sheet kept under a name would reach the image handler
    // as no picture, which would then load the name itself.
    if (p_nType == QTextDocument::ImageResource)
        addResource(p_nType, p_hName, hResource);
    return hResource;
}
