// A round pink piglet; leaving, it faints and rises as a little winged angel.
#pragma once

#include "ZFigureArt.h"

class ZOinkelArt : public ZFigureArt
{
public:
    ZOinkelArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
    QImage Special(const QString& p_sName) const override;

private:
    QImage Fainted() const;
};
