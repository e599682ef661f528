#include "stage/ZSecret.h"

#include "platform/ZKeyColour.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr int FrameCount = 12;
constexpr QSize FrameSize(36, 32);

// One frame of the companion: a small round ghost that bobs and blinks, on lime.
QImage DrawFrame(int p_nFrame)
{
    QImage hFrame(FrameSize, QImage::Format_ARGB32);
    hFrame.fill(QColor::fromRgb(ZKeyColour::Lime));
    QPainter p(&hFrame);
    const double nPhase = p_nFrame * 2.0 * M_PI / FrameCount;
    const int nBob = qRound(2.0 * qSin(nPhase));
    p.setPen(QPen(QColor(40, 40, 60), 1));
    p.setBrush(QColor(236, 236, 250));
    QPainterPath hBody;
    hBody.moveTo(7, 28 + nBob);
    hBody.lineTo(7, 14 + nBob);
    hBody.arcTo(QRectF(7, 3 + nBob, 22, 22), 180, -180);
    hBody.lineTo(29, 28 + nBob);
    for (int i = 0; i < 4; ++i)
        hBody.lineTo(29 - (i * 2 + 1) * 2.75, (i % 2 ? 28 : 25) + nBob);
    hBody.closeSubpath();
    p.drawPath(hBody);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 60));
    const bool bBlink = p_nFrame == 7;
    for (int nEyeX : {13, 20})
        p.drawRect(nEyeX, 12 + nBob, 3, bBlink ? 1 : 3);
    return hFrame;
}

} // namespace

ZSecret::ZSecret()
    : ZStageWindow(FrameSize, FrameSize),
      m_hSecretContextMenu(new QMenu(this)),
      m_hToolStripMenuPass(m_hSecretContextMenu->addAction(QStringLiteral("パスワード(&P)"))),
      m_hTtoolStripMenuBack(m_hSecretContextMenu->addAction(QStringLiteral("帰れ(&B)")))
{
    SetBackColor(QColor::fromRgb(ZKeyColour::Lime));
    SetTransparencyKey(QColor::fromRgb(ZKeyColour::Lime));
    connect(m_hToolStripMenuPass, &QAction::triggered, this, [this] { emit SecretContextSelect(0); });
    connect(m_hTtoolStripMenuBack, &QAction::triggered, this, [this] { emit SecretContextSelect(1); });
    m_hTimer.setInterval(100);
    connect(&m_hTimer, &QTimer::timeout, this, &ZSecret::OnAnimationTick);
    m_hTimer.start();
}

ZSecret::~ZSecret() = default;

const QList<QImage>& ZSecret::Frames()
{
    // Drawn once per process, with lime already see-through.
    static const QList<QImage> s_hFrames = [] {
        QList<QImage> hFrames;
        for (int i = 0; i < FrameCount; ++i) {
            QImage hFrame = DrawFrame(i);
            ZKeyColour::MakeTransparent(hFrame, QColor::fromRgb(ZKeyColour::Lime));
            hFrames.append(hFrame);
        }
        return hFrames;
    }();
    return s_hFrames;
}

void ZSecret::OnAnimationTick()
{
    if (m_nSequence == FrameCount)
        m_nSequence = 0;
    SetFormImage(Frames().at(m_nSequence));
    ++m_nSequence;
    Invalidate();
}

void ZSecret::mousePressEvent(QMouseEvent* p_hEvent)
{
    DragPress(p_hEvent);
}

void ZSecret::mouseMoveEvent(QMouseEvent* p_hEvent)
{
    DragMove(p_hEvent);
}

void ZSecret::mouseDoubleClickEvent(QMouseEvent* p_hEvent)
{
    emit DoubleClick(p_hEvent->position().toPoint());
}

void ZSecret::contextMenuEvent(QContextMenuEvent* p_hEvent)
{
    m_hSecretContextMenu->popup(p_hEvent->globalPos());
}
