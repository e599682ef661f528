#pragma once

#include "stage/ZStageWindow.h"

// The window that shows the door itself; yellow background and key.
class ZDoor : public ZStageWindow
{
    Q_OBJECT

public:
    ZDoor();
};
