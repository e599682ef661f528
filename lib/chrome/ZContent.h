#pragma once

#include "ZMessageLibExport.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class ZImageList;
class ZWindowContent;

// One content of a window content: a control with a title, an image and a preferred size.
// Its preferred size is the width given to it and a height of 150. The content refers to its
// control; the window content shows the control as one of its pages.
class ZM_EXPORT ZContent : public QObject
{
    Q_OBJECT

public:
    static constexpr int m_nDisplayHeight = 150;

    ZContent(QWidget* p_hControl, const QString& p_sTitile, std::shared_ptr<ZImageList> p_hImgList,
             qint32 p_nImgIndex, int p_nWidth, QObject* p_hParent = nullptr);
    ~ZContent() override;

    // The control shown; null when there is none or it was deleted.
    QWidget* Ctrl() const { return m_hControl; }
    QString Title() const { return m_sTitle; }
    void SetTitle(const QString& p_sTitle) { m_sTitle = p_sTitle; }
    std::shared_ptr<ZImageList> ImgList() const { return m_hImgList; }
    void SetImgList(std::shared_ptr<ZImageList> p_hImgList) { m_hImgList = std::move(p_hImgList); }
    qint32 ImgIndex() const { return m_nImgIndex; }
    void SetImgIndex(qint32 p_nImgIndex) { m_nImgIndex = p_nImgIndex; }
    QSize DisplaySize() const { return m_szDisplaySize; }
    QSize AutoSize() const { return m_szAutoSize; }
    void SetAutoSize(const QSize& p_szAutoSize) { m_szAutoSize = p_szAutoSize; }
    // The window content it was added to; set on insertion.
    ZWindowContent* ParentWindowContent() const;
    void SetParentWindowContent(ZWindowContent* p_hWindowContent);

private:
    QPointer<QWidget> m_hControl;
    QString m_sTitle;
    std::shared_ptr<ZImageList> m_hImgList;
    qint32 m_nImgIndex;
    QSize m_szDisplaySize;
    QSize m_szAutoSize;
    QPointer<ZWindowContent> m_hParentWindowContent;
};
