/*
 * Wraps three draw calls of the application's style so that each runs with a shared palette in
 * place of the caller's. The overrides go through WithStablePalette, which asks Stable for the
 * palette: first by identity in a short list of recent keys, then by comparing colours with the
 * kept palettes. Apply hands the one instance to the scroll bars and scroll areas inside a widget.
 */
#include "style/ZStablePaletteStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyleFactory>

namespace {

// Colour sets beyond these are drawn as they come: a widget that keeps changing its colours
// must not make the style itself grow.
constexpr qsizetype MostStablePalettes = 32;
constexpr qsizetype RecentIdentities = 16;

} // namespace

ZStablePaletteStyle::ZStablePaletteStyle(QStyle* p_hBase) : QProxyStyle(p_hBase) {}

ZStablePaletteStyle* ZStablePaletteStyle::Instance()
{
    static ZStablePaletteStyle* s_hInstance = [] {
        // A fresh instance of the application's own style, which the proxy then owns.
        QStyle* hBase = QStyleFactory::create(QApplication::style()->name());
        auto* hStyle = new ZStablePaletteStyle(hBase);
        hStyle->setParent(qApp);
        return hStyle;
    }();
    return s_hInstance;
}

void ZStablePaletteStyle::Apply(QWidget* p_hWidget)
{
    if (!p_hWidget)
        return;
    ZStablePaletteStyle* hStyle = Instance();
    // findChildren searches all levels below p_hWidget, and setStyle does not pass a style on to
    // child widgets, so bars and areas are set one by one. Widgets added later need another call.
    for (QScrollBar* hBar : p_hWidget->findChildren<QScrollBar*>())
        hBar->setStyle(hStyle);
    for (QAbstractScrollArea* hArea : p_hWidget->findChildren<QAbstractScrollArea*>())
        hArea->setStyle(hStyle);
}

const QPalette& ZStablePaletteStyle::Stable(const QPalette& p_hPalette) const
{
    const qint64 nKey = p_hPalette.cacheKey();
    for (const auto& [nRecent, nIndex] : m_hRecent)
        if (nRecent == nKey)
            return m_hStable[size_t(nIndex)];

    qsizetype nIndex = 0;
    while (nIndex < qsizetype(m_hStable.size()) && !(m_hStable[size_t(nIndex)] == p_hPalette))
        ++nIndex;
    // A 33rd set of colours is handed back as it came and not remembered, so it is compared again
    // on each call.
    if (nIndex == qsizetype(m_hStable.size())) {
        if (nIndex == MostStablePalettes)
            return p_hPalette;
        m_hStable.push_back(p_hPalette);
    }
    // The first 16 keys are appended; after that the slots are overwritten in turn, 0 to 15 and
    // then 0 again.
    if (qsizetype(m_hRecent.size()) < RecentIdentities)
        m_hRecent.emplace_back(nKey, nIndex);
    else
        m_hRecent[size_t(m_nNextRecent++ % RecentIdentities)] = {nKey, nIndex};
    return m_hStable[size_t(nIndex)];
}

template <typename Draw>
void ZStablePaletteStyle::WithStablePalette(const QStyleOption* p_hOption, Draw p_fnDraw) const
{
    if (!p_hOption) {
        p_fnDraw();
        return;
    }
    // Options are the caller's values for this one call; only their palette is swapped, and
    // put back before the call returns.
    auto* hOption = const_cast<QStyleOption*>(p_hOption);
    const QPalette hOwn = hOption->palette;
    // Assigned by value: a draw can call back into this style, and a push_back there may move the
    // elements of m_hStable, so no reference may be held across p_fnDraw.
    hOption->palette = Stable(hOwn);
    p_fnDraw();
    hOption->palette = hOwn;
}

void ZStablePaletteStyle::drawPrimitive(PrimitiveElement p_eElement, const QStyleOption* p_hOption, QPainter* p_hPainter,
                                        const QWidget* p_hWidget) const
{
    WithStablePalette(p_hOption, [&] { QProxyStyle::drawPrimitive(p_eElement, p_hOption, p_hPainter, p_hWidget); });
}

void ZStablePaletteStyle::drawControl(ControlElement p_eElement, const QStyleOption* p_hOption, QPainter* p_hPainter,
                                      const QWidget* p_hWidget) const
{
    WithStablePalette(p_hOption, [&] { QProxyStyle::drawControl(p_eElement, p_hOption, p_hPainter, p_hWidget); });
}

void ZStablePaletteStyle::drawComplexControl(ComplexControl p_eControl, const QStyleOptionComplex* p_hOption,
                                             QPainter* p_hPainter, const QWidget* p_hWidget) const
{
    WithStablePalette(p_hOption, [&] { QProxyStyle::drawComplexControl(p_eControl, p_hOption, p_hPainter, p_hWidget); });
}
