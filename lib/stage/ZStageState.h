#pragma once

#include <QtGlobal>

namespace ZStage {

// The states of a delivery's stage, kept in the character window's Status. The tick counter of
// the delivery maps to them; the character's context menu reads them.
enum State : quint32 {
    DoorFadeIn = 0, DoorOpen = 1, Raised = 2, WalkIn = 3, SmallBalloon = 4, Standing = 5, Talking = 6,
    WalkOut = 7, IntoDoor = 8, DoorClose = 9, DoorFadeOut = 10, End = 11, PasswordMode = 12,
    CompanionStanding = 13, PasswordBalloon = 14
};

} // namespace ZStage
