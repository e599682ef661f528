#pragma once

#include "ZMessageLibExport.h"

#include <QWidget>

class QToolBar;

// The HTML counterpart of the rich-text toolbar: an empty toolbar of the same size, kept for
// hosts that lay out an HTML editor like a rich one.
class ZM_EXPORT ZHtmlSetting : public QWidget
{
    Q_OBJECT

public:
    explicit ZHtmlSetting(QWidget* p_hParent = nullptr);
    ~ZHtmlSetting() override;

    QToolBar* ToolStrip() const { return m_hToolStriip; }

protected:
    void resizeEvent(QResizeEvent* p_hEvent) override;

private:
    QToolBar* m_hToolStriip = nullptr;
};
