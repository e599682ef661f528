// A tiny bunny in a striped convict's shirt, hopping off to freedom.
#pragma once

#include "ZFigureArt.h"

class ZHoppetArt : public ZFigureArt
{
public:
    ZHoppetArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
};
