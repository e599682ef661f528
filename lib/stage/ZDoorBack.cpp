/*
 * Passes two 32 by 32 sizes to the base class.
 */
#include "stage/ZDoorBack.h"

ZDoorBack::ZDoorBack() : ZStageWindow(QSize(32, 32), QSize(32, 32)) {}
