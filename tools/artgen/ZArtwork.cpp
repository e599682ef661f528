#include "ZArtwork.h"

#include "ZArtCatalog.h"

#include <QPainter>

QImage ZArtwork::Render(const QString& p_sModule, const QString& p_sName)
{
    for (const ZArtResource& stResource : ZArtCatalog::Resources(p_sModule)) {
        if (stResource.sName != p_sName || stResource.nKind != ZArtResource::Image)
            continue;
        QImage hImage(stResource.stSize, QImage::Format_ARGB32);
        hImage.fill(QColor(255, 255, 0));
        QPainter hPainter(&hImage);
        const uint nHash = qHash(p_sModule);
        hPainter.fillRect(hImage.rect().adjusted(2, 2, -2, -2), QColor::fromHsv(int(nHash % 360), 200, 160));
        hPainter.fillRect(QRect(2, 2, 4, 4).translated(int(qHash(p_sName) % 8), 0), Qt::black);
        return hImage;
    }
    return {};
}
