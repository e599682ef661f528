/*
 * Builds each colour afresh from fixed red, green and blue values, so a caller owns what it gets.
 * Entries with equal values, such as MenuSeparatorColor and SepDarkColor, stay separate, so one
 * can change without the other.
 */
#include "style/ZColorMan.h"

QColor ZColorMan::BaseColor()
{
    return QColor(246, 245, 244);
}

QColor ZColorMan::MenuSeparatorColor()
{
    return QColor(166, 166, 166);
}

QColor ZColorMan::BaseColor2()
{
    return QColor(218, 215, 208);
}

QColor ZColorMan::CaptionColor2()
{
    return QColor(128, 128, 128);
}

QColor ZColorMan::OpenBorderColor()
{
    return QColor(102, 102, 102);
}

QColor ZColorMan::SepDarkColor()
{
    return QColor(166, 166, 166);
}

QColor ZColorMan::TrackLightLightColor()
{
    return QColor(213, 214, 218);
}

QColor ZColorMan::TrackLightLightColor2()
{
    return QColor(213, 214, 218);
}

QColor ZColorMan::BtnOver()
{
    return QColor(181, 189, 210);
}

QColor ZColorMan::BtnDown()
{
    return QColor(132, 145, 180);
}

QColor ZColorMan::BtnBorder()
{
    return QColor(83, 101, 150);
}
