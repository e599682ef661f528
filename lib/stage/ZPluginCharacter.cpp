/*
 * Forwards the stage's character calls to a plug-in manager and hands its answers back unchanged.
 * Nothing is cached, checked or converted on the way, so a failure or an odd value reaches the
 * caller just as the manager gave it. Margins, positions and end flags travel by reference through
 * both layers, which is how one call returns an image together with its placement.
 */
#include "stage/ZPluginCharacter.h"

ZPluginCharacter::ZPluginCharacter() = default;
ZPluginCharacter::~ZPluginCharacter() = default;

bool ZPluginCharacter::OpenPlugin(const QString& p_sName) { return m_hManager.OpenPlugin(p_sName); }
// Asked of the class, not of m_hManager, so it does not depend on this object having opened a
// plug-in.
QString ZPluginCharacter::GetDefaultPluginName() { return ZPluginManager::GetDefaultPluginName(); }
QByteArray ZPluginCharacter::GetDoorSound() { return m_hManager.GetDoorSound(); }
QString ZPluginCharacter::GetFromSuffix() { return m_hManager.GetFromSuffix(); }
QString ZPluginCharacter::GetToSuffix() { return m_hManager.GetToSuffix(); }

qint32 ZPluginCharacter::Initialize(qint32 p_nStartX, qint32 p_nEndY, qint32 p_nWidth, qint32 p_nHeight)
{
    return m_hManager.Initialize(p_nStartX, p_nEndY, p_nWidth, p_nHeight);
}

QImage ZPluginCharacter::BackgroundDoorImage(QPoint& p_ptMargin) { return m_hManager.BackgroundDoorImage(p_ptMargin); }
QImage ZPluginCharacter::DoorImage(QPoint& p_ptMargin) { return m_hManager.DoorImage(p_ptMargin); }
QImage ZPluginCharacter::OpenDoorImage(QPoint& p_ptMargin) { return m_hManager.OpenDoorImage(p_ptMargin); }
QImage ZPluginCharacter::CloseDoorImage(QPoint& p_ptMargin) { return m_hManager.CloseDoorImage(p_ptMargin); }

QImage ZPluginCharacter::StandAppear(QPoint& p_ptMargin, QPoint& p_ptSecretMargin)
{
    return m_hManager.StandAppear(p_ptMargin, p_ptSecretMargin);
}

// p_x and p_y are read and written: the caller keeps the position between steps and passes it in
// again, until p_bEnd reports arrival.
QImage ZPluginCharacter::MoveAppear(qint32& p_x, qint32& p_y, qint32 p_nStantx, qint32 p_nStandy, bool& p_bEnd,
                                    QPoint& p_ptSecretMargin)
{
    return m_hManager.MoveAppear(p_x, p_y, p_nStantx, p_nStandy, p_bEnd, p_ptSecretMargin);
}

QImage ZPluginCharacter::MoveDisappear(qint32& p_x, qint32& p_y, qint32 p_nDoorX, qint32 p_nDoorY, bool& p_bEnd,
                                       QPoint& p_ptSecretMargin)
{
    return m_hManager.MoveDisappear(p_x, p_y, p_nDoorX, p_nDoorY, p_bEnd, p_ptSecretMargin);
}

QImage ZPluginCharacter::Talk(QPoint& p_ptMargin, QPoint& p_ptSecretMargin) { return m_hManager.Talk(p_ptMargin, p_ptSecretMargin); }
QImage ZPluginCharacter::Stand(QPoint& p_ptMargin, QPoint& p_ptSecretMargin) { return m_hManager.Stand(p_ptMargin, p_ptSecretMargin); }
qint32 ZPluginCharacter::GetWidth() { return m_hManager.GetWidth(); }
qint32 ZPluginCharacter::GetHeight() { return m_hManager.GetHeight(); }
QColor ZPluginCharacter::GetOpacity() { return m_hManager.GetOpacity(); }
