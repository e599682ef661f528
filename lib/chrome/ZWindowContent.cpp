/*
 * Mirrors a collection of contents as the pages of a tab control that fills the widget. Follow
 * connects the collection's signals, so each insertion or removal adds or drops one page, and
 * SetContents swaps the whole collection. A page is tied to its content only by its tag, through
 * which PageOf finds it again.
 */
#include "chrome/ZWindowContent.h"

#include "chrome/ZContent.h"
#include "chrome/ZContentCollection.h"
#include "edit/ZTabCtrl.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "platform/ZImageList.h"

#include <algorithm>

ZWindowContent::ZWindowContent(QWidget* p_hParent) : QWidget(p_hParent), m_hTabCtrl(new ZTabCtrl(this))
{
    m_hTabCtrl->setGeometry(rect());
    Follow(new ZContentCollection(this));
}

ZWindowContent::~ZWindowContent()
{
    // A child collection is deleted by the QObject base, when this part of the object is already
    // gone, so its signals must not arrive here any more.
    m_hContents->disconnect(this);
}

void ZWindowContent::SetContents(ZContentCollection* p_hContents)
{
    if (!p_hContents || p_hContents == m_hContents)
        return;
    ZContentCollection* hFormer = m_hContents;
    hFormer->disconnect(this);
    for (QObject* hValue : *hFormer)
        RemovePage(static_cast<ZContent*>(hValue));
    // Only a collection without a parent is adopted; one that has a parent stays with it, and the
    // check at the end spares it when it is replaced in turn.
    if (!p_hContents->parent())
        p_hContents->setParent(this);
    Follow(p_hContents);
    for (int i = 0; i < p_hContents->Count(); ++i)
        AddPage(i, p_hContents->Item(i));
    if (hFormer->parent() == this)
        delete hFormer;
}

ZTabPage* ZWindowContent::PageOf(const ZContent* p_hContent) const
{
    const ZTabPageCollection& hPages = m_hTabCtrl->TabPages();
    for (int i = 0; i < hPages.Count(); ++i)
        if (hPages.Item(i)->Tag().value<QObject*>() == p_hContent)
            return hPages.Item(i);
    return nullptr;
}

void ZWindowContent::resizeEvent(QResizeEvent* p_hEvent)
{
    QWidget::resizeEvent(p_hEvent);
    m_hTabCtrl->setGeometry(rect());
}

void ZWindowContent::Follow(ZContentCollection* p_hContents)
{
    m_hContents = p_hContents;
    connect(m_hContents, &ZCollectionWithEvent::Inserted, this, &ZWindowContent::OnInserted);
    connect(m_hContents, &ZCollectionWithEvent::Removing, this, &ZWindowContent::OnRemoving);
}

void ZWindowContent::OnInserted(int p_nIndex, QObject* p_hValue)
{
    auto* hContent = static_cast<ZContent*>(p_hValue);
    // The count already includes the new content, so 1 means it is the first, and the widget takes
    // its display size with negative sides raised to 0. SetContents adds its pages without this
    // resize.
    if (m_hContents->Count() == 1)
        resize(hContent->DisplaySize().expandedTo(QSize(0, 0)));
    AddPage(p_nIndex, hContent);
}

void ZWindowContent::OnRemoving(int, QObject* p_hValue)
{
    RemovePage(static_cast<ZContent*>(p_hValue));
}

// The page carries the content as its tag; its tab shows the content's own image.
void ZWindowContent::AddPage(int p_nIndex, ZContent* p_hContent)
{
    p_hContent->SetParentWindowContent(this);
    auto* hPage = new ZTabPage(p_hContent->Title());
    hPage->SetCtrl(p_hContent->Ctrl());
    hPage->SetTag(QVariant::fromValue<QObject*>(p_hContent));
    // A content's image is one of its list; a tab shows the first image of its page's list.
    const std::shared_ptr<ZImageList> hList = p_hContent->ImgList();
    const QPixmap hImage = hList ? hList->Image(p_hContent->ImgIndex()) : QPixmap();
    if (!hImage.isNull()) {
        // Image 5 of a shared list, say, becomes image 0 of a list made for this page alone.
        auto hOwn = std::make_shared<ZImageList>(hList->ImageSize());
        hOwn->Add(hImage);
        hPage->SetImgList(std::move(hOwn));
        hPage->SetImgIndex(0);
    }
    ZTabPageCollection& hPages = m_hTabCtrl->TabPages();
    // Appends when the index lies past the last page: index 3 with two pages goes in at 2.
    hPages.Insert(std::min(p_nIndex, hPages.Count()), hPage);
    if (m_hTabCtrl->SelectedIndex() == -1)
        m_hTabCtrl->SetSelectedIndex(0);
}

void ZWindowContent::RemovePage(ZContent* p_hContent)
{
    ZTabPage* hPage = PageOf(p_hContent);
    if (!hPage)
        return;
    m_hTabCtrl->TabPages().Remove(hPage);
    // The page is deleted only once it is out of the tab control's list.
    delete hPage;
}
