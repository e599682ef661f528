#pragma once

#include "ZMessageLibExport.h"
#include "edit/ZTabButton.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <memory>

class ZImageList;
class ZMsgEditHome;
class ZTabPage;
class ZTabPageCollection;

// A tab control that draws itself: a strip of tabs 24 pixels high at the top or the bottom (or
// none), and a page area showing the control of the selected page. Pages come and go through
// the page collection, TabPages(); the control follows its events.
//
// As the compose pages of a compose window, each page holds one message editor (AddTabPage)
// and the strip ends in a clear and a close button (SetButton); InsertText, ClearText and
// AddAttach act on the editor of the selected page.
//
// TabPageChange is raised whenever a page becomes the selected one. A handler that throws is
// ignored: it never stops a selection change.
class ZM_EXPORT ZTabCtrl : public QWidget
{
    Q_OBJECT

public:
    using ZTabButton = ::ZTabButton;

    // Fixed sizes of the strip, in pixels.
    static constexpr int m_nTabAreaHeight = 24;
    static constexpr int m_nTabHeight = 20;
    static constexpr int m_nTabMinWidth = 3;
    static constexpr int s_m_nTabareaEndInsert = 5;
    static constexpr int s_m_nButtonWidht = 14;
    static constexpr int s_m_nButtonHeight = 14;
    static constexpr int s_m_nButtonGap = 3;

    explicit ZTabCtrl(QWidget* p_hParent = nullptr);
    ~ZTabCtrl() override;

    ZTabPageCollection& TabPages() const { return *m_hTabPages; }

    // The selected index, -1 for none. Setting an index outside the pages or the one already
    // selected does nothing.
    int SelectedIndex() const { return m_nPageSelected; }
    void SetSelectedIndex(int p_nIndex);

    // Strip at the top (the default) or the bottom, and whether it is hidden; both take effect
    // at the next layout.
    bool TabTop() const { return m_bTabTop; }
    void SetTabTop(bool p_b);
    bool TabHide() const { return m_bTabHide; }
    void SetTabHide(bool p_b);

    // The strip and the page area of the last layout, and the tab rectangles by page index.
    QRect TabsArea() const { return m_stRecTabsArea; }
    QRect PageArea() const { return m_stRecPageArea; }
    QList<QRect> TabRects() const { return m_hArrayListTabRects; }
    bool IsRecalcPending() const { return m_bRecalc; }

    // --- Compose pages ---------------------------------------------------------------------
    // Images of the pages made by AddTabPage: 0 text, 1 rich, 2 HTML editor.
    std::shared_ptr<ZImageList> ImageListTab() const { return m_hImgListTab; }
    void SetImageListTab(std::shared_ptr<ZImageList> p_hList);
    // Images of the two buttons: the close button shows image 1, the clear button image 3.
    // Ignored entirely (not kept) before SetButton.
    std::shared_ptr<ZImageList> ImageListTabButtons() const { return m_hImgListTabButtons; }
    void SetImageListTabButtons(std::shared_ptr<ZImageList> p_hList);
    // Makes the close and clear buttons at the right end of the strip; once.
    void SetButton();
    bool HasButton() const { return m_bHasButton; }
    ZTabButton* ButtonClose() const { return m_hButtonClose; }
    ZTabButton* ButtonClear() const { return m_hButtonClear; }

    // Appends a page with a new editor of the body type ("HTML", "RICH" or "TEXT") and
    // selects it. The editor starts with the recipients of the selected page's editor.
    void AddTabPage(qint32 p_nBodyType);
    // The editor of the selected page, or null (no page selected, or not an editor).
    ZMsgEditHome* SelectedEditor() const;
    // Forwarded to the editor of the selected page; nothing while none is selected.
    void InsertText(const QString& sText);
    void ClearText();
    // True with nothing else while no page is selected.
    bool AddAttach(const QStringList& p_hArrayAttach);

Q_SIGNALS:
    void TabPageChange(ZTabPage* sender, int nindex);

protected:
    // The width the tab of page p_nIndex would like (title, image and margins).
    virtual int GetTapPageSpace(int p_nIndex) const;

    void Recalc();
    void RecalcTabs(int p_nLeft, const QRect& p_stTemplate, int p_nWidth);

    void paintEvent(QPaintEvent* p_hEvent) override;
    void resizeEvent(QResizeEvent* p_hEvent) override;
    void mousePressEvent(QMouseEvent* p_hEvent) override;

private:
    void OnInserted(int p_nIndex, QObject* p_hValue);
    void OnRemoving(int p_nIndex, QObject* p_hValue);
    void OnRemoved(int p_nIndex, QObject* p_hValue);
    void OnClearing();
    void OnReplaced(int p_nIndex, QObject* p_hOld, QObject* p_hNew);
    void AdoptControl(ZTabPage* p_hPage);
    void ReleaseControl(ZTabPage* p_hPage);
    void HidePage(ZTabPage* p_hPage);
    void ShowPage(int p_nIndex);
    void MoveSelection(int p_nIndex);
    ZTabPage* PageAt(int p_nIndex) const;

    void PaintFrame(QPainter& p_hPainter);
    void PaintTab(QPainter& p_hPainter, int p_nIndex);
    int PageImageIndex(const ZTabPage* p_hPage) const;

    void OnCloseButtonUp();
    void OnClearButtonUp();

    ZTabPageCollection* m_hTabPages = nullptr;
    int m_nPageSelected = -1;
    bool m_bTabTop = true;
    bool m_bTabHide = false;
    QRect m_stRecTabsArea;
    QRect m_stRecPageArea;
    QList<QRect> m_hArrayListTabRects;
    bool m_bRecalc = true;

    std::shared_ptr<ZImageList> m_hImgListTab;
    std::shared_ptr<ZImageList> m_hImgListTabButtons;
    ZTabButton* m_hButtonClose = nullptr;
    ZTabButton* m_hButtonClear = nullptr;
    bool m_bHasButton = false;
};
