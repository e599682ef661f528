// A clumsy squirrel with a huge curled tail; it trips and lies dizzy now and then.
#pragma once

#include "ZFigureArt.h"

class ZKwirlArt : public ZFigureArt
{
public:
    ZKwirlArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
    QImage Special(const QString& p_sName) const override;
};
