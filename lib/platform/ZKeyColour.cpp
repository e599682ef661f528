#include "platform/ZKeyColour.h"

#include <QList>
#include <QRect>

namespace ZKeyColour {

void MakeTransparent(QImage& p_hImage, QColor p_hKey)
{
    if (p_hImage.isNull())
        return;
    const QImage::Format eFormat = p_hImage.format();
    if (eFormat != QImage::Format_ARGB32 && eFormat != QImage::Format_ARGB32_Premultiplied)
        p_hImage = p_hImage.convertToFormat(QImage::Format_ARGB32);
    // An opaque key pixel reads the same in plain and premultiplied ARGB32.
    const QRgb nKey = p_hKey.rgb() | 0xFF000000u;
    const int nWidth = p_hImage.width();
    for (int y = 0; y < p_hImage.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(p_hImage.scanLine(y));
        for (int x = 0; x < nWidth; ++x) {
            if (pLine[x] == nKey)
                pLine[x] = 0;
        }
    }
}

QRegion OpaqueRegion(const QImage& p_hImage)
{
    if (p_hImage.isNull())
        return {};
    const QImage hImage = p_hImage.hasAlphaChannel() ? p_hImage.convertToFormat(QImage::Format_ARGB32)
                                                     : p_hImage.convertToFormat(QImage::Format_RGB32);
    // One rectangle per run of visible pixels; rows with the same runs as the row above extend
    // its rectangles downwards. That is already the banded form a region is made of, so the
    // region is built in one step instead of by repeated unions.
    QList<QRect> hRuns;
    QList<QPair<int, int>> hRowRuns, hAboveRuns;
    qsizetype nAboveStart = 0;
    const int nWidth = hImage.width();
    for (int y = 0; y < hImage.height(); ++y) {
        const auto* pLine = reinterpret_cast<const QRgb*>(hImage.constScanLine(y));
        hRowRuns.clear();
        int x = 0;
        while (x < nWidth) {
            while (x < nWidth && qAlpha(pLine[x]) == 0)
                ++x;
            const int nStart = x;
            while (x < nWidth && qAlpha(pLine[x]) != 0)
                ++x;
            if (x > nStart)
                hRowRuns.append({nStart, x - nStart});
        }
        if (!hRowRuns.isEmpty() && hRowRuns == hAboveRuns && hRuns.size() - nAboveStart == hRowRuns.size()
            && hRuns.last().bottom() == y - 1) {
            for (qsizetype i = nAboveStart; i < hRuns.size(); ++i)
                hRuns[i].setBottom(y);
            continue;
        }
        nAboveStart = hRuns.size();
        for (const auto& [nStart, nLength] : hRowRuns)
            hRuns.append(QRect(nStart, y, nLength, 1));
        hAboveRuns = hRowRuns;
    }
    QRegion hRegion;
    hRegion.setRects(hRuns.constData(), int(hRuns.size()));
    return hRegion;
}

} // namespace ZKeyColour
