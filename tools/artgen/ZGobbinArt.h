// A cheeky green goblin with big pointed ears, a big nose and a toothy grin.
#pragma once

#include "ZFigureArt.h"

class ZGobbinArt : public ZFigureArt
{
public:
    ZGobbinArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
};
