/*
 * Paints the small toolbar pictures in memory. A name picks a drawing, which goes through a shared
 * helper that fills the canvas with the key colour, runs the drawing and clears what is still in
 * that colour. Swatches bypass the helper and are painted directly.
 */
#include "edit/ZToolImages.h"

#include "platform/ZKeyColour.h"

#include <QFont>
#include <QPainter>

#include <functional>

namespace {

// Draws on a magenta canvas without smoothing and keys the magenta out.
QPixmap Keyed(QSize p_stSize, const std::function<void(QPainter&)>& p_fnDraw)
{
    QImage hImage(p_stSize, QImage::Format_ARGB32);
    hImage.fill(QColor::fromRgb(ZToolImages::Magenta));
    {
        // The block destroys the painter first, so drawing has ended before the pixels are keyed.
        QPainter hPainter(&hImage);
        hPainter.setRenderHint(QPainter::Antialiasing, false);
        hPainter.setRenderHint(QPainter::TextAntialiasing, false);
        p_fnDraw(hPainter);
    }
    ZKeyColour::MakeTransparent(hImage, QColor::fromRgb(ZToolImages::Magenta));
    return QPixmap::fromImage(hImage);
}

QFont GlyphFont(int p_nPixels, bool p_bBold, bool p_bItalic)
{
    QFont hFont(QStringLiteral("DejaVu Serif"));
    // Smoothed glyph edges would mix with the magenta, no longer equal the key colour and so stay
    // visible.
    hFont.setStyleHint(QFont::Serif, QFont::NoAntialias);
    hFont.setPixelSize(p_nPixels);
    hFont.setBold(p_bBold);
    hFont.setItalic(p_bItalic);
    return hFont;
}

// A letter centred in a 16 x 16 image.
QPixmap Letter(const QString& p_sLetter, bool p_bBold, bool p_bItalic, bool p_bUnderline)
{
    return Keyed(QSize(16, 16), [&](QPainter& p_hPainter) {
        p_hPainter.setFont(GlyphFont(13, p_bBold, p_bItalic));
        p_hPainter.setPen(QColor(32, 32, 32));
        // With an underline the letter is centred in rows 0 to 13, which leaves row 14 free for
        // the line.
        p_hPainter.drawText(QRect(0, 0, 16, p_bUnderline ? 14 : 16), Qt::AlignCenter, p_sLetter);
        if (p_bUnderline)
            p_hPainter.fillRect(QRect(3, 14, 10, 1), QColor(32, 32, 32));
    });
}

} // namespace

QPixmap ZToolImages::Image(const QString& p_sName)
{
    if (p_sName == QLatin1String("m_hToolBtnColores.Image"))
        // An "A" over a bar in the text colour.
        return Keyed(QSize(19, 17), [](QPainter& p_hPainter) {
            p_hPainter.setFont(GlyphFont(12, true, false));
            p_hPainter.setPen(QColor(32, 32, 32));
            p_hPainter.drawText(QRect(0, 0, 19, 13), Qt::AlignCenter, QStringLiteral("A"));
            // The bar covers columns 2 to 16 and rows 13 to 15; row 16 stays magenta and becomes
            // transparent.
            p_hPainter.fillRect(QRect(2, 13, 15, 3), QColor(255, 0, 0));
        });
    if (p_sName == QLatin1String("m_hToolBtnBold.Image"))
        return Letter(QStringLiteral("B"), true, false, false);
    if (p_sName == QLatin1String("m_hToolBtnItalic.Image"))
        return Letter(QStringLiteral("I"), false, true, false);
    if (p_sName == QLatin1String("m_hToolBtnUnder.Image"))
        return Letter(QStringLiteral("U"), false, false, true);
    return {};
}

QPixmap ZToolImages::Swatch(QColor p_hColor)
{
    // Covered whole, so nothing is keyed: the fuchsia swatch is the key colour itself.
    QImage hImage(10, 10, QImage::Format_ARGB32);
    hImage.fill(QColor(64, 64, 64));
    // The temporary painter ends with this statement, before the image is converted. Filling 8 x 8
    // pixels from (1, 1) leaves the one-pixel edge.
    QPainter(&hImage).fillRect(QRect(1, 1, 8, 8), p_hColor);
    return QPixmap::fromImage(hImage);
}
