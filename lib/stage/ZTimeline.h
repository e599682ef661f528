#pragma once

#include <QtGlobal>

// The places of a delivery's timeline: values of its tick counter, one tick about every 15 ms.
// The state machine (ZCharaManager) enters a stage state at some of them, loops between others
// while a step goes on, and the user's gestures jump to others. Every value the delivery uses is
// named here once.
namespace ZTimeline {

// The door fades in over its first ten ticks, then opens with its sound.
inline constexpr qint32 DoorFadeIn = 0;
inline constexpr qint32 DoorFadeInTicks = 10;
inline constexpr qint32 DoorOpens = 22;
// The stage comes to the front; from here to the end of the walk back the character stands in
// front of the door.
inline constexpr qint32 Raised = 30;
// The walk out of the door; the door fades while the character walks from tick 60 to tick 70,
// and the walk repeats its loop until the character arrives.
inline constexpr qint32 WalkIn = 50;
inline constexpr qint32 DoorFadesFrom = 60;
inline constexpr qint32 DoorFadedAt = 70;
inline constexpr qint32 WalkInLoopStart = 71;
inline constexpr qint32 WalkInLoopEnd = 149;
// The small balloon, then standing (in a loop) until the user asks for more.
inline constexpr qint32 SmallBalloon = 150;
inline constexpr qint32 Standing = 151;
inline constexpr qint32 StandLoopStart = 155;
inline constexpr qint32 StandLoopEnd = 199;
// Talking the message, in a loop until the user sends the character back.
inline constexpr qint32 Talking = 200;
inline constexpr qint32 TalkLoopStart = 201;
inline constexpr qint32 TalkLoopEnd = 299;
// The walk back; the door fades back in over its first ten ticks.
inline constexpr qint32 WalkOut = 300;
inline constexpr qint32 DoorBackAt = 310;
inline constexpr qint32 WalkOutLoopStart = 321;
inline constexpr qint32 WalkOutLoopEnd = 399;
// Into the door, the door closes, and the stage fades out over its last ten ticks.
inline constexpr qint32 IntoDoor = 400;
inline constexpr qint32 DoorCloses = 420;
inline constexpr qint32 DoorShut = 427;
inline constexpr qint32 DoorFadeOut = 428;
inline constexpr qint32 DoorFadeOutStart = 438;
inline constexpr qint32 End = 448;
// The sealed message: the companion waits for the password, the prompt in the balloon.
inline constexpr qint32 PasswordMode = 549;
inline constexpr qint32 PasswordEntry = 550;
inline constexpr qint32 PasswordBalloon = 551;
inline constexpr qint32 CompanionStanding = 552;

} // namespace ZTimeline
