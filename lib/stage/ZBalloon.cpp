/*
 * Draws a message balloon with rounded corners and a tail around an embedded editor, and cuts the
 * window to that outline. The text and attachment calls go straight to the editor, which
 * resizeEvent keeps inside the frame. PaintContent works from the current size alone, and
 * UpdateShape runs it again on an empty image to get the region, so the shape follows any change
 * to the drawing.
 */
#include "stage/ZBalloon.h"

#include "platform/ZKeyColour.h"
#include "edit/ZMsgEditHome.h"
#include "style/ZStablePaletteStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Angles as the frame is described: degrees clockwise from the positive X axis (Y downwards).
// Qt counts counter-clockwise in sixteenths of a degree.
int QtAngle(int p_nDegreesClockwise)
{
    // The sign turns the direction round: 90 becomes -1440, which as a span sweeps a quarter
    // clockwise.
    return -p_nDegreesClockwise * 16;
}

// The square around one rounded corner and the angle at which its quarter circle starts.
struct Corner
{
    QPoint ptTopLeft;
    int nStart;
};

} // namespace

ZBalloon::ZBalloon(qint32 p_nBodyType)
    : ZStageWindow(QSize(315, 223), QSize(0, 0), Focus::OnClick),
      m_hMsgEditHome(new ZMsgEditHome(ZMsgEditHome::ZMsgEditBodyType(EditorBodyType(p_nBodyType)), this))
{
    SetBackColor(QColor::fromRgb(ZKeyColour::Yellow));
    SetTransparencyKey(QColor::fromRgb(ZKeyColour::Yellow));
    m_hMsgEditHome->SetBorderStyle(ZMsgEditHome::ZBorderStyle::None);
    m_hMsgEditHome->setGeometry(10, 10, 295, 193);
    // Every delivery has a balloon of its own; its scroll bars draw with the pieces of the last.
    ZStablePaletteStyle::Apply(m_hMsgEditHome);
}

ZBalloon::~ZBalloon() = default;

// Maps 0 to 2, 1 to 3 and 4 to 5; other values pass unchanged. It uses no object state, so the
// constructor can call it before the editor exists.
qint32 ZBalloon::EditorBodyType(qint32 p_nBodyType)
{
    switch (p_nBodyType) {
    case 0: return 2;
    case 1: return 3;
    case 4: return 5;
    default: return p_nBodyType;
    }
}

void ZBalloon::SetHeader(const QString& p_sHeader)
{
    m_hMsgEditHome->SetHeader(p_sHeader);
}

void ZBalloon::SetBody(const QString& p_sBody)
{
    m_hMsgEditHome->SetBody(p_sBody);
}

bool ZBalloon::SetAttach(const QString& p_sAttachDir, qint32 p_nSendRecv)
{
    return m_hMsgEditHome->SetAttach(p_sAttachDir, p_nSendRecv);
}

void ZBalloon::AddBody()
{
    m_hMsgEditHome->AddRichBody();
}

void ZBalloon::RemoveBody()
{
    m_hMsgEditHome->RemoveRichBody();
}

void ZBalloon::resizeEvent(QResizeEvent* p_hEvent)
{
    // Leaves 10 pixels at the left, top and right and 20 below, for the lower edge and tail: 315
    // by 223 gives 295 by 193, as in the constructor. Smaller windows stop at zero, not at a
    // negative size.
    if (m_hMsgEditHome)
        m_hMsgEditHome->setGeometry(10, 10, qMax(0, width() - 20), qMax(0, height() - 30));
    ZStageWindow::resizeEvent(p_hEvent);
}

void ZBalloon::PaintContent(QPainter& p_hPainter)
{
    const int W = width();
    const int H = height();
    const int M = W / 2;
    const Corner hCorners[] = {{{0, 0}, 180}, {{W - 22, 0}, 270}, {{0, H - 31}, 90}, {{W - 22, H - 31}, 0}};

    // Smoothed edges would blend into the background and give pixels that are neither frame nor
    // key colour.
    p_hPainter.setRenderHint(QPainter::Antialiasing, false);
    const QBrush hWhite(Qt::white);
    QPen hBlack(Qt::black, 2);
    // Qt's default square cap would lengthen each line by half the pen width at both ends.
    hBlack.setCapStyle(Qt::FlatCap);

    // Four strips fill the border between the corners; the middle stays unpainted because the
    // editor covers it.
    p_hPainter.fillRect(QRect(10, 2, W - 20, 8), hWhite);
    p_hPainter.fillRect(QRect(10, H - 20, W - 20, 8), hWhite);
    p_hPainter.fillRect(QRect(2, 10, 8, H - 30), hWhite);
    p_hPainter.fillRect(QRect(W - 10, 10, 7, H - 30), hWhite);

    p_hPainter.setPen(Qt::NoPen);
    p_hPainter.setBrush(hWhite);
    for (const Corner& c : hCorners)
        p_hPainter.drawPie(QRect(c.ptTopLeft, QSize(20, 20)), QtAngle(c.nStart), QtAngle(90));

    p_hPainter.setPen(hBlack);
    p_hPainter.setBrush(Qt::NoBrush);
    p_hPainter.drawLine(10, 1, W - 10, 1);
    p_hPainter.drawLine(10, H - 11, W - 10, H - 11);
    p_hPainter.drawLine(1, 10, 1, H - 20);
    p_hPainter.drawLine(W - 2, 10, W - 2, H - 20);
    for (const Corner& c : hCorners)
        p_hPainter.drawArc(QRect(c.ptTopLeft, QSize(20, 20)), QtAngle(c.nStart), QtAngle(90));

    // Painted after the bottom line so the white erases it where the tail joins. At 315 by 223 the
    // corners are (148, 211), (157, 211) and (157, 221).
    const QPoint hTail[] = {{M - 9, H - 12}, {M, H - 12}, {M, H - 2}};
    p_hPainter.setPen(Qt::NoPen);
    p_hPainter.setBrush(hWhite);
    p_hPainter.drawPolygon(hTail, 3);
    p_hPainter.setPen(hBlack);
    p_hPainter.drawLine(M - 10, H - 12, M, H - 2);
    p_hPainter.drawLine(M, H - 12, M, H - 2);
}

void ZBalloon::UpdateShape()
{
    // The frame's outline as painted.
    QImage hFrame(size(), QImage::Format_ARGB32_Premultiplied);
    hFrame.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read.
        QPainter hPainter(&hFrame);
        PaintContent(hPainter);
    }
    // The editor's rectangle is added because the frame's middle is transparent here and would
    // otherwise become a hole in the window.
    QRegion hShape = ZKeyColour::OpaqueRegion(hFrame);
    if (m_hMsgEditHome)
        hShape += m_hMsgEditHome->geometry();
    SetShape(hShape);
}
