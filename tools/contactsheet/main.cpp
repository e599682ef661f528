// Renders every image of every character module, enlarged three times and labelled, onto one
// PNG, so the artwork can be looked at as a whole:
//
//   zm-contactsheet [--width=<pixels>] [--scale=<n>] <out.png> [module ...]
//
// With --cast it draws the cast instead: one standing pose of each character, its key colour
// made transparent, side by side with its module name (the picture at the top of the README).
#include "ZArtCatalog.h"
#include "ZArtwork.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

namespace {

int g_nScale = 3;
constexpr int g_nGap = 6;
constexpr int g_nLabel = 14;
int g_nSheetWidth = 1900;

struct ZCell {
    QString sLabel;
    QImage hImage;
};

// Every image of one module, labelled with its resource name.
QList<ZCell> ModuleCells(const QString& p_sModule)
{
    QList<ZCell> hCells;
    for (const ZArtResource& st : ZArtCatalog::Resources(p_sModule))
        if (st.nKind == ZArtResource::Image)
            hCells.append({st.sName, ZArtwork::Render(p_sModule, st.sName)});
    return hCells;
}

// One module's images laid out in rows no wider than the sheet; returns the height used. Without
// a painter it only measures.
int DrawModule(QPainter* p_pPainter, int p_nTop, const QString& p_sModule, const QList<ZCell>& p_hCells)
{
    int x = g_nGap;
    int y = p_nTop + 20;
    int nRowHeight = 0;
    if (p_pPainter) {
        p_pPainter->setPen(Qt::black);
        p_pPainter->setFont(QFont(QStringLiteral("Sans"), 11, QFont::Bold));
        p_pPainter->drawText(QPoint(g_nGap, p_nTop + 15), p_sModule);
        p_pPainter->setFont(QFont(QStringLiteral("Sans"), 7));
    }
    for (const ZCell& stCell : p_hCells) {
        const QSize stSize = stCell.hImage.isNull() ? QSize(16, 16) * g_nScale : stCell.hImage.size() * g_nScale;
        const int nWidth = std::max(stSize.width(), 40);
        if (x + nWidth > g_nSheetWidth - g_nGap) {
            x = g_nGap;
            y += nRowHeight + g_nGap;
            nRowHeight = 0;
        }
        if (p_pPainter) {
            if (stCell.hImage.isNull())
                p_pPainter->fillRect(QRect(QPoint(x, y), stSize), Qt::red);
            else
                p_pPainter->drawImage(QRect(QPoint(x, y), stSize), stCell.hImage);
            p_pPainter->drawText(QRect(x, y + stSize.height(), nWidth, g_nLabel), Qt::AlignLeft | Qt::AlignVCenter, stCell.sLabel);
        }
        x += nWidth + g_nGap;
        nRowHeight = std::max(nRowHeight, stSize.height() + g_nLabel);
    }
    return y + nRowHeight + g_nGap - p_nTop;
}

// The pose that shows a character best: standing where it has a standing image, else walking.
QImage CastPose(const QString& p_sModule)
{
    const QList<ZArtResource> hResources = ZArtCatalog::Resources(p_sModule);
    for (const char* pName : {"base", "stand1", "walkL0", "walkR0"}) {
        const QString sName = QString::fromLatin1(pName);
        for (const ZArtResource& st : hResources)
            if (st.nKind == ZArtResource::Image && st.sName == sName)
                return ZArtwork::Render(p_sModule, sName).convertToFormat(QImage::Format_ARGB32);
    }
    return {};
}

QImage WithoutKeyColour(QImage p_hImage)
{
    const QRgb hKey = qRgb(255, 255, 0);
    for (int y = 0; y < p_hImage.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(p_hImage.scanLine(y));
        for (int x = 0; x < p_hImage.width(); ++x)
            if ((pLine[x] & 0xFFFFFF) == (hKey & 0xFFFFFF))
                pLine[x] = 0;
    }
    return p_hImage;
}

QImage DrawCast(const QStringList& p_hModules)
{
    QList<QImage> hPoses;
    int nWidth = g_nGap;
    int nTallest = 0;
    for (const QString& sModule : p_hModules) {
        const QImage hPose = WithoutKeyColour(CastPose(sModule));
        hPoses.append(hPose);
        nWidth += std::max(hPose.width() * g_nScale, 84) + g_nGap;
        nTallest = std::max(nTallest, hPose.height() * g_nScale);
    }
    QImage hSheet(nWidth, nTallest + 2 * g_nGap + g_nLabel + 4, QImage::Format_RGB32);
    hSheet.fill(QColor(214, 228, 240));
    QPainter hPainter(&hSheet);
    hPainter.setFont(QFont(QStringLiteral("Sans"), 8));
    int x = g_nGap;
    for (qsizetype i = 0; i < p_hModules.size(); ++i) {
        const QSize stSize = hPoses[i].size() * g_nScale;
        const int nCell = std::max(stSize.width(), 84);
        const QPoint hTopLeft(x + (nCell - stSize.width()) / 2, g_nGap + nTallest - stSize.height());
        hPainter.drawImage(QRect(hTopLeft, stSize), hPoses[i]);
        hPainter.drawText(QRect(x, g_nGap + nTallest + 2, nCell, g_nLabel), Qt::AlignCenter, p_hModules[i]);
        x += nCell + g_nGap;
    }
    return hSheet;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList hArgs = app.arguments().mid(1);
    bool bCast = false;
    while (!hArgs.isEmpty() && hArgs.first().startsWith(QLatin1String("--"))) {
        const QString sOption = hArgs.takeFirst();
        if (sOption.startsWith(QLatin1String("--width=")))
            g_nSheetWidth = std::max(200, sOption.mid(8).toInt());
        else if (sOption.startsWith(QLatin1String("--scale=")))
            g_nScale = std::clamp(sOption.mid(8).toInt(), 1, 16);
        else if (sOption == QLatin1String("--cast"))
            bCast = true;
    }
    if (hArgs.isEmpty()) {
        std::fprintf(stderr, "usage: zm-contactsheet [--cast] [--width=<pixels>] [--scale=<n>] <out.png> [module ...]\n");
        return 2;
    }
    QStringList hModules = hArgs.mid(1);
    if (hModules.isEmpty())
        hModules = ZArtCatalog::Modules();
    for (const QString& sModule : hModules) {
        if (ZArtCatalog::Resources(sModule).isEmpty()) {
            std::fprintf(stderr, "zm-contactsheet: unknown module %s\n", qPrintable(sModule));
            return 2;
        }
    }

    if (bCast) {
        if (!DrawCast(hModules).save(hArgs.first(), "PNG")) {
            std::fprintf(stderr, "zm-contactsheet: cannot write %s\n", qPrintable(hArgs.first()));
            return 1;
        }
        return 0;
    }

    // Each image is drawn once and used both to measure the sheet and to fill it.
    QList<QList<ZCell>> hModuleCells;
    for (const QString& sModule : hModules)
        hModuleCells.append(ModuleCells(sModule));
    int nHeight = 0;
    for (qsizetype i = 0; i < hModules.size(); ++i)
        nHeight += DrawModule(nullptr, nHeight, hModules[i], hModuleCells[i]);
    QImage hSheet(g_nSheetWidth, nHeight, QImage::Format_RGB32);
    hSheet.fill(QColor(236, 236, 240));
    {
        QPainter hPainter(&hSheet);
        int nTop = 0;
        for (qsizetype i = 0; i < hModules.size(); ++i)
            nTop += DrawModule(&hPainter, nTop, hModules[i], hModuleCells[i]);
    }
    if (!hSheet.save(hArgs.first(), "PNG")) {
        std::fprintf(stderr, "zm-contactsheet: cannot write %s\n", qPrintable(hArgs.first()));
        return 1;
    }
    return 0;
}
