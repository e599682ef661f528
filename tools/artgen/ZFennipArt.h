// A big-eared desert fox hanging from a red balloon, kicking its legs as it floats.
#pragma once

#include "ZFigureArt.h"

class ZFennipArt : public ZFigureArt
{
public:
    ZFennipArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
};
