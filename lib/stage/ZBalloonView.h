#pragma once

#include <QWidget>

// What the balloon asks of the message view it holds: the header, the body, the attachments and
// the rich body view that is shown only while the talk balloon is fully opaque.
class ZBalloonView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void SetHeader(const QString& p_sHeader) = 0;
    virtual void SetBody(const QString& p_sBody) = 0;
    // Shows the attachments kept in p_sAttachDir (a stored folder text); false when it cannot.
    virtual bool SetAttach(const QString& p_sAttachDir, qint32 p_nSendRecv) = 0;
    virtual void AddRichBody() = 0;
    virtual void RemoveRichBody() = 0;
};
