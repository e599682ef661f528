#pragma once

#include "stage/ZStageWindow.h"

class ZMsgEditHome;

// The speech balloon above the character: a white rounded frame with a black outline and a tail
// pointing down at the character, holding one read-only message view inside the frame.
class ZBalloon : public ZStageWindow
{
    Q_OBJECT

public:
    // p_nBodyType: the message's stored body type; the view gets its read-only form.
    explicit ZBalloon(qint32 p_nBodyType);
    ~ZBalloon() override;

    // The view's read-only body type for a stored one: 0 HTML gives 2, 1 plain text gives 3,
    // 4 rich text gives 5; any other number is used as it comes.
    static qint32 EditorBodyType(qint32 p_nBodyType);

    void SetHeader(const QString& p_sHeader);
    void SetBody(const QString& p_sBody);
    bool SetAttach(const QString& p_sAttachDir, qint32 p_nSendRecv);
    void AddBody();
    void RemoveBody();

    ZMsgEditHome* MsgEditHome() const { return m_hMsgEditHome; }

protected:
    void PaintContent(QPainter& p_hPainter) override;
    void UpdateShape() override;
    void resizeEvent(QResizeEvent* p_hEvent) override;

private:
    ZMsgEditHome* m_hMsgEditHome;
};
