#pragma once

#include "chrome/ZState.h"

#include "ZMessageLibExport.h"

#include <QPointer>
#include <QWidget>

class ZContent;
class ZContentCollection;
class ZTabCtrl;
class ZTabPage;

// A container that shows a set of contents as the pages of a tab control filling it. Adding a
// content to Contents() adds its page at the same place; the first content also gives the
// container its preferred size. Removing a content removes its page and hands its control back
// to the host.
//
// A content's image is shown on its tab. State is where the host has docked the area; it is
// kept for the host and changes nothing here.
class ZM_EXPORT ZWindowContent : public QWidget
{
    Q_OBJECT

public:
    explicit ZWindowContent(QWidget* p_hParent = nullptr);
    ~ZWindowContent() override;

    ZContentCollection& Contents() const { return *m_hContents; }
    // Shows p_hContents instead: the pages of the former contents go (their controls back to
    // the host), one page per content of the new collection comes, and its changes are followed
    // from then on. A collection without a parent becomes the window content's; the former one
    // is deleted if it was the window content's. Null changes nothing.
    void SetContents(ZContentCollection* p_hContents);

    ZTabCtrl* TabCtrl() const { return m_hTabCtrl; }

    ZState State() const { return m_cState; }
    void SetState(ZState p_cState) { m_cState = p_cState; }

    // The page that shows p_hContent, or null.
    ZTabPage* PageOf(const ZContent* p_hContent) const;

protected:
    void resizeEvent(QResizeEvent* p_hEvent) override;

private:
    void Follow(ZContentCollection* p_hContents);
    void OnInserted(int p_nIndex, QObject* p_hValue);
    void OnRemoving(int p_nIndex, QObject* p_hValue);
    void AddPage(int p_nIndex, ZContent* p_hContent);
    void RemovePage(ZContent* p_hContent);

    ZContentCollection* m_hContents = nullptr;
    ZTabCtrl* m_hTabCtrl;
    ZState m_cState = ZDockLeft;
};
