#include "plugin/ZPluginManager.h"

#include "platform/ZError.h"
#include "platform/ZPlatform.h"

// Placeholder until the module loader lands: the interface is final, every open fails.
class ZPluginObject
{
};

ZPluginManager::ZPluginManager() : m_sPluginPath(ZPlatform::PluginDirectory()) {}
ZPluginManager::~ZPluginManager() = default;

bool ZPluginManager::OpenPlugin(const QString&) { return false; }
bool ZPluginManager::IsOpen() const { return m_hType != nullptr; }

ZPluginObject& ZPluginManager::Plugin() { throw ZError(QStringLiteral("No character module is open.")); }

QString ZPluginManager::GetName() { Plugin(); return {}; }
QImage ZPluginManager::GetIcon() { Plugin(); return {}; }
qint32 ZPluginManager::GetWidth() { Plugin(); return 0; }
qint32 ZPluginManager::GetHeight() { Plugin(); return 0; }
qint32 ZPluginManager::GetMsgPos() { Plugin(); return 0; }
QString ZPluginManager::GetFromSuffix() { Plugin(); return {}; }
QString ZPluginManager::GetToSuffix() { Plugin(); return {}; }
QColor ZPluginManager::GetOpacity() { Plugin(); return {}; }
QByteArray ZPluginManager::GetDoorSound() { Plugin(); return {}; }
qint32 ZPluginManager::Initialize(qint32, qint32, qint32, qint32) { Plugin(); return 0; }
QImage ZPluginManager::DoorImage(QPoint&) { Plugin(); return {}; }
QImage ZPluginManager::BackgroundDoorImage(QPoint&) { Plugin(); return {}; }
QImage ZPluginManager::OpenDoorImage(QPoint&) { Plugin(); return {}; }
QImage ZPluginManager::CloseDoorImage(QPoint&) { Plugin(); return {}; }
QImage ZPluginManager::StandAppear(QPoint&, QPoint&) { Plugin(); return {}; }
QImage ZPluginManager::MoveAppear(qint32&, qint32&, qint32, qint32, bool&, QPoint&) { Plugin(); return {}; }
QImage ZPluginManager::MoveDisappear(qint32&, qint32&, qint32, qint32, bool&, QPoint&) { Plugin(); return {}; }
QImage ZPluginManager::Talk(QPoint&, QPoint&) { Plugin(); return {}; }
QImage ZPluginManager::Stand(QPoint&, QPoint&) { Plugin(); return {}; }

std::optional<QList<ZCharaIndex>> ZPluginManager::GetCharaIndex() { return QList<ZCharaIndex>(); }
QString ZPluginManager::GetDefaultPluginName() { return m_sDefaultPluginName; }
