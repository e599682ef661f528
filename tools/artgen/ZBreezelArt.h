// A tall weasel standing upright, its blue scarf blowing in the breeze.
#pragma once

#include "ZFigureArt.h"

class ZBreezelArt : public ZFigureArt
{
public:
    ZBreezelArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
    ZPose WalkPose(int p_nImage, int p_nCount) const override;
};
