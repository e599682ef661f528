#include "stage/ZPluginCharacter.h"

#include "platform/ZError.h"

// The plug-in manager is not part of this build yet: no module opens, so every delivery ends
// in the dialog that shows the message, and no frame call is ever reached.
namespace {

[[noreturn]] void NoPlugin()
{
    throw ZError(QStringLiteral("No character plug-in is open."));
}

} // namespace

ZPluginCharacter::ZPluginCharacter() = default;
ZPluginCharacter::~ZPluginCharacter() = default;

bool ZPluginCharacter::OpenPlugin(const QString&) { return false; }
QString ZPluginCharacter::GetDefaultPluginName() { return QStringLiteral("ZMPSkulkin.zpl"); }
QByteArray ZPluginCharacter::GetDoorSound() { NoPlugin(); }
QString ZPluginCharacter::GetFromSuffix() { NoPlugin(); }
QString ZPluginCharacter::GetToSuffix() { NoPlugin(); }
qint32 ZPluginCharacter::Initialize(qint32, qint32, qint32, qint32) { NoPlugin(); }
QImage ZPluginCharacter::BackgroundDoorImage(QPoint&) { NoPlugin(); }
QImage ZPluginCharacter::DoorImage(QPoint&) { NoPlugin(); }
QImage ZPluginCharacter::OpenDoorImage(QPoint&) { NoPlugin(); }
QImage ZPluginCharacter::CloseDoorImage(QPoint&) { NoPlugin(); }
QImage ZPluginCharacter::StandAppear(QPoint&, QPoint&) { NoPlugin(); }
QImage ZPluginCharacter::MoveAppear(qint32&, qint32&, qint32, qint32, bool&, QPoint&) { NoPlugin(); }
QImage ZPluginCharacter::MoveDisappear(qint32&, qint32&, qint32, qint32, bool&, QPoint&) { NoPlugin(); }
QImage ZPluginCharacter::Talk(QPoint&, QPoint&) { NoPlugin(); }
QImage ZPluginCharacter::Stand(QPoint&, QPoint&) { NoPlugin(); }
qint32 ZPluginCharacter::GetWidth() { NoPlugin(); }
qint32 ZPluginCharacter::GetHeight() { NoPlugin(); }
QColor ZPluginCharacter::GetOpacity() { NoPlugin(); }
