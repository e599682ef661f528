// A puffin: black back, white face and a big striped orange beak.
#pragma once

#include "ZFigureArt.h"

class ZRufinArt : public ZFigureArt
{
public:
    ZRufinArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
};
