// A starry fairy girl with pink twin tails and a star hairpin, who winks.
#pragma once

#include "ZFigureArt.h"

class ZLumoraArt : public ZFigureArt
{
public:
    ZLumoraArt();

protected:
    void Draw(QPainter& p, const ZPose& stPose) const override;
    QImage Special(const QString& p_sName) const override;
};
