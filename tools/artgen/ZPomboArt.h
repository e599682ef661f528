// A round raccoon-dog in a white martial-arts jacket with a black belt and a red headband.
#pragma once

#include "ZFigureArt.h"

class ZPomboArt : public ZFigureArt
{
public:
    ZPomboArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
};
