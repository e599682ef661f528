/*
 * Creates a page from its title; its control is set separately.
 */
#include "edit/ZTabPage.h"

#include "platform/ZImageList.h"

ZTabPage::ZTabPage(const QString& title, QObject* p_hParent) : QObject(p_hParent), m_sTitle(title) {}

ZTabPage::~ZTabPage() = default;
