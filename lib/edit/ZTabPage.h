#pragma once

#include "ZMessageLibExport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class ZImageList;

// The record of one page of a tab control: the tab's title and image, and the control shown
// while the page is selected. The page itself is never shown, only its control.
//
// The page refers to its control; the tab control that lists the page makes the control its
// child, so the control goes with the tab control, and hands it back when the page is removed.
class ZM_EXPORT ZTabPage : public QObject
{
    Q_OBJECT

public:
    explicit ZTabPage(const QString& title = QString(), QObject* p_hParent = nullptr);
    ~ZTabPage() override;

    QString Title() const { return m_sTitle; }
    void SetTitle(const QString& p_sTitle) { m_sTitle = p_sTitle; }
    // The images of the tab; the tab shows one when the list is set and ImgIndex is not -1.
    std::shared_ptr<ZImageList> ImgList() const { return m_hImgList; }
    void SetImgList(std::shared_ptr<ZImageList> p_hList) { m_hImgList = std::move(p_hList); }
    qint32 ImgIndex() const { return m_nImgIndex; }
    void SetImgIndex(qint32 p_nIndex) { m_nImgIndex = p_nIndex; }
    // The control shown while the page is selected; null when there is none or it was deleted.
    QWidget* Ctrl() const { return m_hControl; }
    void SetCtrl(QWidget* p_hControl) { m_hControl = p_hControl; }
    // Maintained by the tab control.
    bool Selected() const { return m_bSelected; }
    void SetSelected(bool p_b) { m_bSelected = p_b; }
    // Free for the owner.
    QVariant Tag() const { return m_hTag; }
    void SetTag(const QVariant& p_hTag) { m_hTag = p_hTag; }

private:
    QString m_sTitle;
    std::shared_ptr<ZImageList> m_hImgList;
    qint32 m_nImgIndex = -1;
    QPointer<QWidget> m_hControl;
    bool m_bSelected = false;
    QVariant m_hTag;
};
