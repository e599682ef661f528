#include "stage/ZSecret.h"

#include "platform/ZKeyColour.h"

#include "ZResourceSet.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

const ZResourceSet& ZSecretResourceSet();

namespace {

constexpr int FrameCount = 12;
constexpr QSize FrameSize(36, 32);

// The frame of that name from the library's own resource set, as the art generator drew it; a
// frame missing from the set stays lime, and so shows nothing.
QImage LoadFrame(int p_nFrame)
{
    const QByteArray sName = QStringLiteral("skulkinman%1.bmp").arg(p_nFrame + 1, 3, 10, QLatin1Char('0')).toLatin1();
    const ZResourceEntry* pEntry = ZFindResource(ZSecretResourceSet(), sName.constData());
    if (!pEntry || pEntry->nKind != ZResourceKind_Image || pEntry->nWidth != FrameSize.width()
        || pEntry->nHeight != FrameSize.height()) {
        QImage hEmpty(FrameSize, QImage::Format_ARGB32);
        hEmpty.fill(QColor::fromRgb(ZKeyColour::Lime));
        return hEmpty;
    }
    // A copy: the key colour is made transparent in it, never in the embedded pixels.
    return QImage(pEntry->pData, pEntry->nWidth, pEntry->nHeight, pEntry->nWidth * 4, QImage::Format_ARGB32).copy();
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
    connect(m_hToolStripMenuPass, &QAction::triggered, this, [this] { ChooseItem(ZSecretMenu_Password); });
    connect(m_hTtoolStripMenuBack, &QAction::triggered, this, [this] { ChooseItem(ZSecretMenu_Back); });
    m_hTimer.setInterval(100);
    connect(&m_hTimer, &QTimer::timeout, this, &ZSecret::OnAnimationTick);
    m_hTimer.start();
}

ZSecret::~ZSecret() = default;

const QList<QImage>& ZSecret::Frames()
{
    // Read once per process, with lime already see-through.
    static const QList<QImage> s_hFrames = [] {
        QList<QImage> hFrames;
        for (int i = 0; i < FrameCount; ++i) {
            QImage hFrame = LoadFrame(i);
            ZKeyColour::MakeTransparent(hFrame, QColor::fromRgb(ZKeyColour::Lime));
            hFrames.append(hFrame);
        }
        return hFrames;
    }();
    return s_hFrames;
}

void ZSecret::ChooseItem(qint32 p_nType)
{
    // A menu choice never ends the delivery: what its answer raises is dropped here.
    try {
        emit SecretContextSelect(p_nType);
    } catch (...) {
    }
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
