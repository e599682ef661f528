#pragma once

#include "platform/ZSeeThroughWindow.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

// The common shape of the delivery's windows: a borderless, top-most tool window that fills
// itself with its background colour and paints one image unscaled at its top-left corner.
// Pixels of the key colour (the background when it equals the key, and the key-coloured pixels
// the delivery turned transparent in its images) show the desktop through.
//
// The delivery sets the image, size, position, opacity and stacking; setting the image does not
// repaint, Invalidate does. Opacity is the exact number last set. On a screen of two or more
// device pixels per pixel the window draws at that whole-number scale, each image pixel a hard
// square; its geometry stays in device-independent pixels.
//
// Threads: GUI thread only.
class ZStageWindow : public ZSeeThroughWindow
{
    Q_OBJECT

public:
    // p_hDesigned: the size at construction; p_hMinimum: no width or height set below it;
    // p_eFocus: whether a click into the window gives it the keyboard focus.
    ZStageWindow(QSize p_hDesigned, QSize p_hMinimum, Focus p_eFocus = Focus::Never);

    const QImage& FormImage() const { return m_hImage; }
    void SetFormImage(const QImage& p_hImage) { m_hImage = p_hImage; }

    QColor BackColor() const { return m_hBackColor; }
    void SetBackColor(QColor p_hColor) { m_hBackColor = p_hColor; }
    QColor TransparencyKey() const { return m_hTransparencyKey; }
    void SetTransparencyKey(QColor p_hColor) { m_hTransparencyKey = p_hColor; }

    // Moves the window; a move to where it stands already costs nothing.
    void SetPosition(QPoint p_ptPosition)
    {
        if (p_ptPosition != pos())
            move(p_ptPosition);
    }

    // Puts the window above the other stage windows.
    void BringToFront() { Raise(); }

    // Requests a repaint and cuts the window's shape from what it shows.
    // An image whose pixels equal those last painted is not painted again: a standing
    // character's frames mostly repeat, and each repaint costs far more than the comparison.
    void Invalidate();

signals:
    void Activated();
    void Moved();
    void MouseEnter();
    void MouseLeave();

protected:
    // Paints what lies above the background; the default draws the image.
    virtual void PaintContent(QPainter& p_hPainter);
    // The shape that PaintContent leaves visible.
    virtual void UpdateShape();
    bool BackgroundShown() const;
    // Dragging with the left button, for the windows the user may move: a press with the left
    // button grabs the window at the pointer, a move with it held carries the window along.
    void DragPress(const QMouseEvent* p_hEvent);
    void DragMove(const QMouseEvent* p_hEvent);

    void paintEvent(QPaintEvent* p_hEvent) override;
    void resizeEvent(QResizeEvent* p_hEvent) override;
    void moveEvent(QMoveEvent* p_hEvent) override;
    void enterEvent(QEnterEvent* p_hEvent) override;
    void leaveEvent(QEvent* p_hEvent) override;
    bool event(QEvent* p_hEvent) override;

private:
    // The background and PaintContent, at the painter's scale.
    void PaintWindow(QPainter& p_hPainter);

    QImage m_hImage;
    QImage m_hPainted; // a copy of the pixels last painted
    QSize m_hPaintedSize;
    QColor m_hPaintedBackColor;
    QColor m_hBackColor;
    QColor m_hTransparencyKey;
    std::optional<QPoint> m_hPointMouse; // minus where the window was grabbed
};
