#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>

// The key colour of the stage windows: pixels of that colour show the desktop through.
namespace ZKeyColour {

// Yellow (255, 255, 0): the key colour of the character, door, door background and balloon.
inline constexpr QRgb Yellow = 0xFFFFFF00;
// Lime (0, 255, 0): the key colour of the companion window.
inline constexpr QRgb Lime = 0xFF00FF00;

// Turns every opaque pixel of p_hKey in p_hImage fully transparent. A 32-bit image that shares
// its pixels with no other QImage is changed in place, so a frame wrapping a character's own
// pixels keeps wrapping them; an image of another format is first converted to ARGB32.
void MakeTransparent(QImage& p_hImage, QColor p_hKey);

// The region of the pixels of p_hImage whose alpha is not 0, as a window mask.
QRegion OpaqueRegion(const QImage& p_hImage);

} // namespace ZKeyColour
