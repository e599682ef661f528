/*
 * Keeps a control together with its title, image and sizes; the control and the window content are
 * held weakly and read as null once deleted.
 */
#include "chrome/ZContent.h"

#include "chrome/ZWindowContent.h"
#include "platform/ZImageList.h"

// Both sizes start equal: a width of 200 gives 200 by 150 twice.
ZContent::ZContent(QWidget* p_hControl, const QString& p_sTitile, std::shared_ptr<ZImageList> p_hImgList,
                   qint32 p_nImgIndex, int p_nWidth, QObject* p_hParent)
    : QObject(p_hParent),
      m_hControl(p_hControl),
      m_sTitle(p_sTitile),
      m_hImgList(std::move(p_hImgList)),
      m_nImgIndex(p_nImgIndex),
      m_szDisplaySize(p_nWidth, m_nDisplayHeight),
      m_szAutoSize(m_szDisplaySize)
{
}

ZContent::~ZContent() = default;

ZWindowContent* ZContent::ParentWindowContent() const
{
    return m_hParentWindowContent;
}

void ZContent::SetParentWindowContent(ZWindowContent* p_hWindowContent)
{
    m_hParentWindowContent = p_hWindowContent;
}
