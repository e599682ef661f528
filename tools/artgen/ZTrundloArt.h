// A baby caterpillar in a bonnet that humps along and lives in a round burrow.
#pragma once

#include "ZFigureArt.h"

class ZTrundloArt : public ZFigureArt
{
public:
    ZTrundloArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
    ZPose WalkPose(int p_nImage, int p_nCount) const override;
    QImage Special(const QString& p_sName) const override;
};
