// Draws every image of every character module: its doors, its icon and its character images.
#pragma once

#include <QImage>
#include <QString>

class ZArtwork
{
public:
    // The image named p_sName of the module, at the catalogue's size, as ARGB32 with alpha 255
    // and the yellow key colour behind the figure (lime for the companion set); a null image for a name the module lacks.
    static QImage Render(const QString& p_sModule, const QString& p_sName);
};
