#pragma once

#include "ZMessageLibExport.h"

#include <QWidget>

#include <memory>

class ZImageList;

// A 14 x 14 button of the tab strip (the close and clear buttons of the compose pages): drawn
// by itself, highlighted while the mouse is over it and while it is pressed, with a tooltip
// that shows even while its window is not active. ButtonUp is raised when a press is released
// over the button; a handler that throws is ignored.
//
// Reached as ZTabCtrl::ZTabButton as well.
class ZM_EXPORT ZTabButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int m_nSize = 14;

    explicit ZTabButton(const QString& sCaption, QWidget* p_hParent = nullptr);
    ~ZTabButton() override;

    std::shared_ptr<ZImageList> ImgList() const { return m_hImgList; }
    void SetImgList(std::shared_ptr<ZImageList> p_hList);
    qint32 ImgIndex() const { return m_nImgIndex; }
    void SetImgIndex(qint32 p_nIndex);

    bool IsMouseOver() const { return m_bMouseOver; }
    bool IsMouseDown() const { return m_bMouseDown; }

Q_SIGNALS:
    void ButtonUp(ZTabButton* sender);

protected:
    void paintEvent(QPaintEvent* p_hEvent) override;
    void enterEvent(QEnterEvent* p_hEvent) override;
    void leaveEvent(QEvent* p_hEvent) override;
    void mouseMoveEvent(QMouseEvent* p_hEvent) override;
    void mousePressEvent(QMouseEvent* p_hEvent) override;
    void mouseReleaseEvent(QMouseEvent* p_hEvent) override;

private:
    void SetState(bool& p_bState, bool p_bValue);

    std::shared_ptr<ZImageList> m_hImgList;
    qint32 m_nImgIndex = -1;
    bool m_bMouseOver = false;
    bool m_bMouseDown = false;
};
