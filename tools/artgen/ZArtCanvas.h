// Turns a figure drawn with antialiasing onto a transparent layer into a sprite with hard edges
// against the yellow key colour: every pixel is either fully the figure or exactly the key.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QSize>

class ZArtCanvas
{
public:
    static const QColor KeyColour; // yellow (255, 255, 0)

    // A transparent layer to draw the figure on.
    static QImage Layer(QSize p_stSize);

    // Pixels the drawing covers by at least half become opaque in their own (unblended) colour,
    // the rest become the key; when p_stOutline is valid, a one-pixel outline of that colour is
    // laid around the figure. The result is ARGB32 with alpha 255 everywhere.
    static QImage Finish(const QImage& p_hLayer, const QColor& p_stOutline);

    // Copies every non-key pixel of p_hSprite onto p_hImage with its top-left at p_stAt.
    static void Overlay(QImage& p_hImage, const QImage& p_hSprite, QPoint p_stAt);
    // A four-pointed sparkle of hard pixels centred at p_stAt, arms p_nArm pixels long.
    static void Sparkle(QImage& p_hImage, QPoint p_stAt, int p_nArm, const QColor& p_stColour);
    // A five-pointed star centred at p_stCentre, one point straight up: its points p_dOuter from
    // the centre, the notches between them p_dInner.
    static QPainterPath Star(QPointF p_stCentre, double p_dOuter, double p_dInner);

    // The image mirrored left to right.
    static QImage Mirrored(const QImage& p_hImage);
};
