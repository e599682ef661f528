// The companion of a sealed message: a little hooded keeper holding a padlock, twelve frames of
// 36 x 32 on the lime key colour. It bobs, swings its lock and blinks once a cycle.
#pragma once

#include <QImage>
#include <QString>

class ZCompanionArt
{
public:
    static constexpr int FrameCount = 12;
    // The frame's resource name, "skulkinman001.bmp" for frame 0 to "skulkinman012.bmp".
    static QString FrameName(int p_nFrame);
    // Frame p_nFrame (0 to 11) as ARGB32, alpha 255, lime (0, 255, 0) behind the figure; a null
    // image for a frame out of range.
    static QImage Frame(int p_nFrame);
    // The frame number of a resource name, or -1.
    static int FrameNumber(const QString& p_sName);
};
