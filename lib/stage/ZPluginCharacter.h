/*
 * Adapts the plug-in manager to the character interface, so a delivery can play a plug-in or a
 * character from its factory through the same calls. Each object owns a manager of its own, and
 * the overrides work on that one, apart from the default name, which comes from the manager's
 * class.
 */
#pragma once

#include "plugin/ZPluginManager.h"
#include "stage/ZStageCharacter.h"

// The character of a plug-in module in the plug-in directory, opened through the plug-in
// manager: the character every delivery plays unless it is given another.
class ZPluginCharacter : public ZStageCharacter
{
public:
    ZPluginCharacter();
    ~ZPluginCharacter() override;

    bool OpenPlugin(const QString& p_sName) override;
    QString GetDefaultPluginName() override;
    QByteArray GetDoorSound() override;
    QString GetFromSuffix() override;
    QString GetToSuffix() override;
    qint32 Initialize(qint32 p_nStartX, qint32 p_nEndY, qint32 p_nWidth, qint32 p_nHeight) override;
    QImage BackgroundDoorImage(QPoint& p_ptMargin) override;
    QImage DoorImage(QPoint& p_ptMargin) override;
    QImage OpenDoorImage(QPoint& p_ptMargin) override;
    QImage CloseDoorImage(QPoint& p_ptMargin) override;
    QImage StandAppear(QPoint& p_ptMargin, QPoint& p_ptSecretMargin) override;
    // Must keep the same parameter list as MoveDisappear: the delivery's walk step takes either
    // one through a single member pointer type.
    QImage MoveAppear(qint32& p_x, qint32& p_y, qint32 p_nStantx, qint32 p_nStandy, bool& p_bEnd,
                      QPoint& p_ptSecretMargin) override;
    QImage MoveDisappear(qint32& p_x, qint32& p_y, qint32 p_nDoorX, qint32 p_nDoorY, bool& p_bEnd,
                         QPoint& p_ptSecretMargin) override;
    QImage Talk(QPoint& p_ptMargin, QPoint& p_ptSecretMargin) override;
    QImage Stand(QPoint& p_ptMargin, QPoint& p_ptSecretMargin) override;
    qint32 GetWidth() override;
    qint32 GetHeight() override;
    QColor GetOpacity() override;

    // The reference is valid only as long as this object lives.
    ZPluginManager& Manager() { return m_hManager; }

private:
    ZPluginManager m_hManager;
};
