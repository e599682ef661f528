#pragma once

#include <QPalette>
#include <QProxyStyle>

#include <vector>

class QWidget;

// The application's style, drawing with palettes of stable identity.
//
// The toolkit's styles keep drawn pieces (scroll bar grooves and arrows, frames) in the
// process-wide pixmap cache under keys that include the identity of the palette they were drawn
// with, and a widget that sets colours of its own gets a palette of a new identity. So every
// short-lived widget with its own colours (the balloon of each delivery) would leave pieces of
// its own in the cache until the cache is full. This style hands the real style one palette per
// set of colours instead, so the pieces of one balloon serve every later balloon. What is drawn
// does not change.
//
// Threads: the GUI thread, like every style.
class ZStablePaletteStyle : public QProxyStyle
{
public:
    // The one instance, made on first use and owned by the application.
    static ZStablePaletteStyle* Instance();
    // Gives p_hWidget and the widgets inside it that draw through the style cache (scroll bars,
    // scroll areas' frames) this style.
    static void Apply(QWidget* p_hWidget);

    void drawPrimitive(PrimitiveElement p_eElement, const QStyleOption* p_hOption, QPainter* p_hPainter,
                       const QWidget* p_hWidget = nullptr) const override;
    void drawControl(ControlElement p_eElement, const QStyleOption* p_hOption, QPainter* p_hPainter,
                     const QWidget* p_hWidget = nullptr) const override;
    void drawComplexControl(ComplexControl p_eControl, const QStyleOptionComplex* p_hOption, QPainter* p_hPainter,
                            const QWidget* p_hWidget = nullptr) const override;

private:
    explicit ZStablePaletteStyle(QStyle* p_hBase);

    // The palette of stable identity with the same colours as p_hPalette.
    const QPalette& Stable(const QPalette& p_hPalette) const;
    // Runs p_fnDraw with the option's palette replaced by its stable twin for the call.
    template <typename Draw>
    void WithStablePalette(const QStyleOption* p_hOption, Draw p_fnDraw) const;

    // Every set of colours seen, and the identities last mapped to them (both small and bounded).
    mutable std::vector<QPalette> m_hStable;
    mutable std::vector<std::pair<qint64, qsizetype>> m_hRecent;
    mutable qsizetype m_nNextRecent = 0;
};
