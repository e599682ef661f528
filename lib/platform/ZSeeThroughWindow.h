#pragma once

#include <QHash>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <optional>

// A top-level stage window: borderless, above other windows, without a task-bar or
// task-switcher entry, see-through wherever it shows nothing, and never in the way of the
// person at the desktop. Every stage window (door, door background, character, companion,
// balloon) is one.
//
// See-through. With a compositor the window has an alpha channel: the desktop shows through
// its transparent pixels and the opacity fades it. Without one the window has no alpha channel
// at all (a window with one would need the X server to compose it, and whatever reads the
// screen then sees its transparent pixels as black); a shape cut from its visible pixels does
// the see-through instead, and as no opacity can be shown, a window at opacity 0 is kept
// unmapped and any other opacity shows it whole. The opacity is kept as the exact number set.
//
// Input. Pointer input reaches the window only on its visible pixels, with or without a
// compositor: a click on a see-through pixel goes to the window below.
//
// Focus. Showing, moving or raising the window never takes the keyboard focus from another
// window. A window built with Focus::OnClick takes it when the user clicks into it or when the
// program calls TakeFocus; any other never takes it.
//
// Threads: GUI thread only.
class ZSeeThroughWindow : public QWidget
{
    Q_OBJECT

public:
    enum class Focus { Never, OnClick };

    explicit ZSeeThroughWindow(Focus p_eFocus = Focus::Never);

    bool IsComposited() const { return m_bComposited; }

    void SetOpacity(double p_nOpacity);
    double Opacity() const { return m_nOpacity; }

    // Brings the window above the other windows; nothing where the platform shows no windows.
    // Stage windows keep the order they were shown or raised in, also where one of them is
    // mapped only later (kept off the screen at opacity 0 until then).
    void Raise();
    // Gives the window the keyboard focus, for a window built with Focus::OnClick; nothing for
    // any other.
    void TakeFocus();

    // The visible part of the window becomes the pixels of p_hImage (drawn at the window's
    // top-left corner) whose alpha is not 0, or the whole window when p_bBackgroundShown. Images
    // are recognised by their pixel buffer, so a character's fixed frames are cut only once.
    void SetShape(const QImage& p_hImage, bool p_bBackgroundShown);
    // The visible part of the window becomes p_hRegion (device-independent pixels).
    void SetShape(const QRegion& p_hRegion);
    // The visible part last set.
    const QRegion& Shape() const { return m_hShape; }

    void setVisible(bool p_bVisible) override;

    // The whole-number scale the stage draws at on a screen of p_nDevicePixelRatio: 1 below 2,
    // else the ratio's integer part, so that every image pixel becomes a square of device pixels.
    static int PixelScale(qreal p_nDevicePixelRatio);

    // Whether a compositor runs on the display of the application. Wayland always composites;
    // on X11 the owner of the compositing-manager selection is asked.
    static bool CompositorRunning();
    // Whether the application's platform puts windows on a display. The offscreen and minimal
    // platforms do not: they have no opacity and no stacking to change, and say so on every
    // request for either.
    static bool PlatformShowsWindows();
    // Makes CompositorRunning answer p_bRunning until reset with std::nullopt. For tests.
    static void SetCompositorRunningForTesting(std::optional<bool> p_bRunning);

protected:
    bool event(QEvent* p_hEvent) override;

private:
    struct ShapeKey
    {
        const uchar* pBits;
        qsizetype nBytes;
        QSize hSize;
        QSize hWindow;
        bool bBackground;
        bool operator==(const ShapeKey&) const = default;
    };
    friend size_t qHash(const ShapeKey& p_stKey, size_t p_nSeed) noexcept;

    void ApplyVisibility();
    // Raises again, in their order, the stage windows shown or raised after this one.
    void RestoreStacking();
    // Hands the shape to the window system: the window's mask without a compositor, its input
    // shape with one (a native window must exist; it is applied again once it does).
    void ApplyShape();

    bool m_bComposited;
    Focus m_eFocus;
    double m_nOpacity = 1.0;
    bool m_bOpacitySet = false;
    bool m_bWantedVisible = false;
    qint64 m_nRank = 0; // when the window was last shown or raised
    QRegion m_hShape;
    QHash<ShapeKey, QRegion> m_hShapes;
};
