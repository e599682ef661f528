#pragma once

#include "ZMessageLibExport.h"

#include <QWidget>

// A bare caption bar for a host's docked area: 22 pixels high, black, drawing nothing else.
// It stands at the top of its parent across the parent's whole width; in a parent with a layout
// the layout places it, and its height stays 22.
class ZM_EXPORT ZWindowCaption : public QWidget
{
    Q_OBJECT

public:
    static constexpr int m_nHeight = 22;

    explicit ZWindowCaption(QWidget* p_hParent = nullptr);

protected:
    bool eventFilter(QObject* p_hWatched, QEvent* p_hEvent) override;
    bool event(QEvent* p_hEvent) override;
    void paintEvent(QPaintEvent* p_hEvent) override;

private:
    void FollowParent();
    void DockAtTop();
};
