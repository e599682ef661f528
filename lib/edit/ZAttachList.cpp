#include "edit/ZAttachList.h"

#include <QMenu>

ZAttachList::ZAttachList(bool p_bEdit, QWidget* p_hParent) : QListWidget(p_hParent), m_bEdit(p_bEdit)
{
    m_hContextMenuAttach = new QMenu(this);
}

ZAttachList::~ZAttachList() = default;

bool ZAttachList::SetAttach(const QString&, qint32) { return true; }
bool ZAttachList::AddAttach(const QStringList&) { return true; }
std::optional<QStringList> ZAttachList::GetAttachFiles() const { return std::nullopt; }
void ZAttachList::ClearAttach() { clear(); m_hAttachImage.clear(); }
QIcon ZAttachList::ItemIcon(int) const { return {}; }
QRect ZAttachList::ItemBounds(int p_nIndex) const { return visualItemRect(item(p_nIndex)); }
bool ZAttachList::HandleKey(int, Qt::KeyboardModifiers) { return false; }
void ZAttachList::UpdateMenu() {}
void ZAttachList::OpenSelected() {}
void ZAttachList::SaveSelectedAs() {}
void ZAttachList::ExploreSelected() {}
void ZAttachList::CopySelected() {}
void ZAttachList::PasteFiles() {}
void ZAttachList::DeleteSelected() {}
void ZAttachList::keyPressEvent(QKeyEvent* e) { QListWidget::keyPressEvent(e); }
void ZAttachList::mouseDoubleClickEvent(QMouseEvent* e) { QListWidget::mouseDoubleClickEvent(e); }
void ZAttachList::contextMenuEvent(QContextMenuEvent* e) { QListWidget::contextMenuEvent(e); }
void ZAttachList::dragEnterEvent(QDragEnterEvent* e) { QListWidget::dragEnterEvent(e); }
