#pragma once

#include <QPixmap>
#include <QString>

// The images of the formatting toolbar, drawn here rather than shipped: each is painted on the
// magenta key colour with hard edges (no smoothing), and the magenta pixels are then made
// transparent, so no pink fringe stays around a glyph.
//
// Names: "m_hToolBtnColores.Image" (19 x 17), "m_hToolBtnBold.Image", "m_hToolBtnItalic.Image",
// "m_hToolBtnUnder.Image" (16 x 16) and the 10 x 10 colour swatches
// "m_hToolStripMenuItem<colour name>.Image" (Swatch), which cover their whole area.
class ZToolImages
{
public:
    // The key colour of the drawings: magenta (255, 0, 255).
    static constexpr QRgb Magenta = 0xFFFF00FF;

    ZToolImages() = delete;

    // A toolbar button's image by name; a null pixmap for an unknown name.
    static QPixmap Image(const QString& p_sName);
    // The swatch of a colour item: the colour inside a dark one-pixel edge.
    static QPixmap Swatch(QColor p_hColor);
};
