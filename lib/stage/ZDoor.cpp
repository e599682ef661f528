/*
 * Gives the door window one yellow as both background and transparency key.
 */
#include "stage/ZDoor.h"

#include "platform/ZKeyColour.h"

ZDoor::ZDoor() : ZStageWindow(QSize(32, 32), QSize(32, 32))
{
    SetBackColor(QColor::fromRgb(ZKeyColour::Yellow));
    SetTransparencyKey(QColor::fromRgb(ZKeyColour::Yellow));
}
