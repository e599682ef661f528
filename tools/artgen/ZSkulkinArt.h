// A gloomy little skull in a purple hooded cloak, with faint glowing eyes.
#pragma once

#include "ZFigureArt.h"

class ZSkulkinArt : public ZFigureArt
{
public:
    ZSkulkinArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
};
