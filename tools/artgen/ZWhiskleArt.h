// A grey tabby cat with long whiskers and a curling tail.
#pragma once

#include "ZFigureArt.h"

class ZWhiskleArt : public ZFigureArt
{
public:
    ZWhiskleArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
    void DrawOverlay(QPainter& p, const ZPose& stPose) const override;
};
