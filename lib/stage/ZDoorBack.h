#pragma once

#include "stage/ZStageWindow.h"

// The window that shows the picture behind the door; the delivery sets its background and key.
class ZDoorBack : public ZStageWindow
{
    Q_OBJECT

public:
    ZDoorBack();
};
