// Renders every image of every character module, enlarged three times and labelled, onto one
// PNG, so the artwork can be looked at as a whole:
//
//   zm-contactsheet [--width=<pixels>] [--scale=<n>] <out.png> [module ...]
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList hArgs = app.arguments().mid(1);
    while (!hArgs.isEmpty() && hArgs.first().startsWith(QLatin1String("--"))) {
        const QString sOption = hArgs.takeFirst();
        if (sOption.startsWith(QLatin1String("--width=")))
            g_nSheetWidth = std::max(200, sOption.mid(8).toInt());
        else if (sOption.startsWith(QLatin1String("--scale=")))
            g_nScale = std::clamp(sOption.mid(8).toInt(), 1, 16);
    }
    if (hArgs.isEmpty()) {
        std::fprintf(stderr, "usage: zm-contactsheet [--width=<pixels>] [--scale=<n>] <out.png> [module ...]\n");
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
