// A puffin: black back, white face and a big striped orange beak.
#pragma once

#include "ZFigureArt.h"

class ZRufinArt : public ZFigureArt
{
public:
    ZRufinArt();
    QColor DoorColour() const override;

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
    QRectF IconRect() const override;
};
