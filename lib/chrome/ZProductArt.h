#pragma once

#include "ZMessageLibExport.h"

#include <QIcon>
#include <QImage>

// The product's picture and window icon, drawn here rather than stored: a door standing ajar
// on a rounded tile, with a letter coming out of it, the way every message arrives.
class ZM_EXPORT ZProductArt
{
public:
    ZProductArt() = delete;

    // The picture at p_nSize × p_nSize pixels (the about window shows it at 32); an empty image
    // for a size below 1.
    static QImage Picture(int p_nSize);
    // The window icon, at 16, 24, 32 and 48 pixels.
    static QIcon Icon();
};
