// The doors the characters come out of: the doorway seen through the open door, the eight
// frames of a door swinging open, and the round hatch of the burrowing character.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class ZDoorArt
{
public:
    enum Decor { Panels, Star, Iron, Dojo };

    struct Style {
        QColor stLeaf;  // the door leaf
        QColor stFrame = QColor(112, 78, 56); // the door frame around the doorway
        Decor nDecor = Panels;
    };

    // The doorway, 32 wide: the frame around a dim room.
    static QImage Back(QSize p_stSize, const Style& p_stStyle);
    // Door frame p_nFrame (0 shut .. 7 fully open), twice as wide as the doorway: the frame, and
    // the leaf swinging out to the right on its hinge; the open doorway is the key colour.
    static QImage Door(int p_nFrame, QSize p_stSize, const Style& p_stStyle);

    // The burrow, 32 x 32: a grassy mound around a round hole.
    static QImage HatchBack(const Style& p_stStyle);
    // Hatch frame p_nFrame (0 shut .. 7 fully open): the mound and its round lid turning away.
    static QImage Hatch(int p_nFrame, const Style& p_stStyle);
};
