#pragma once

#include "stage/ZBalloonView.h"

class QLabel;
class QTextBrowser;

// A read-only message view for the balloon: the header as plain lines above the body. A plain
// text body shows at once; an HTML or rich-text body shows only between AddRichBody and
// RemoveRichBody, as text without scripts, links or network access.
class ZBalloonTextView : public ZBalloonView
{
    Q_OBJECT

public:
    // p_nBodyType: the view's read-only body type (2 HTML, 3 plain text, 5 rich text).
    explicit ZBalloonTextView(qint32 p_nBodyType, QWidget* p_hParent = nullptr);

    void SetHeader(const QString& p_sHeader) override;
    void SetBody(const QString& p_sBody) override;
    bool SetAttach(const QString& p_sAttachDir, qint32 p_nSendRecv) override;
    void AddRichBody() override;
    void RemoveRichBody() override;

    QString HeaderText() const;
    bool IsBodyShown() const;

private:
    qint32 m_nBodyType;
    QString m_sBody;
    QLabel* m_hHeader;
    QTextBrowser* m_hBody;
};
