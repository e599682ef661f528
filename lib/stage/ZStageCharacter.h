#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

// The character as the delivery plays it: one opened character plug-in. Every frame call gives
// the image to show; margins are out-parameters, positions, end flags and the companion's
// offset are in/out. A failing call throws a ZError with the character's message.
//
// Images stay owned by the character: they are valid until its next frame call or its
// destruction, and the delivery turns their key colour transparent in place.
//
// Threads: the delivery calls it on the GUI thread only.
class ZStageCharacter
{
public:
    virtual ~ZStageCharacter() = default;

    // Opens the character module p_sName (a bare file name in the plug-in directory); false
    // when it is missing or unusable. The last successful open is the one played.
    virtual bool OpenPlugin(const QString& p_sName) = 0;
    // The file name of the character played when the named one cannot be opened.
    virtual QString GetDefaultPluginName() = 0;

    // The door sound as a WAVE stream; empty when the character has none.
    virtual QByteArray GetDoorSound() = 0;
    virtual QString GetFromSuffix() = 0;
    virtual QString GetToSuffix() = 0;
    // Prepares the character for a screen of p_nWidth x p_nHeight; gives the door point's Y.
    virtual qint32 Initialize(qint32 p_nStartX, qint32 p_nEndY, qint32 p_nWidth, qint32 p_nHeight) = 0;

    virtual QImage BackgroundDoorImage(QPoint& p_ptMargin) = 0;
    virtual QImage DoorImage(QPoint& p_ptMargin) = 0;
    virtual QImage OpenDoorImage(QPoint& p_ptMargin) = 0;
    virtual QImage CloseDoorImage(QPoint& p_ptMargin) = 0;
    virtual QImage StandAppear(QPoint& p_ptMargin, QPoint& p_ptSecretMargin) = 0;
    // One step from (p_x, p_y) towards the standing point; p_bEnd is set on arrival.
    virtual QImage MoveAppear(qint32& p_x, qint32& p_y, qint32 p_nStantx, qint32 p_nStandy, bool& p_bEnd,
                              QPoint& p_ptSecretMargin) = 0;
    // One step from (p_x, p_y) towards the door point; p_bEnd is set on arrival.
    virtual QImage MoveDisappear(qint32& p_x, qint32& p_y, qint32 p_nDoorX, qint32 p_nDoorY, bool& p_bEnd,
                                 QPoint& p_ptSecretMargin) = 0;
    virtual QImage Talk(QPoint& p_ptMargin, QPoint& p_ptSecretMargin) = 0;
    virtual QImage Stand(QPoint& p_ptMargin, QPoint& p_ptSecretMargin) = 0;

    virtual qint32 GetWidth() = 0;
    virtual qint32 GetHeight() = 0;
    // The colour the character's window is filled with behind its frames.
    virtual QColor GetOpacity() = 0;
};
