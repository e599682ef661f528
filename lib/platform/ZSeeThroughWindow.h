#pragma once

#include <QHash>
#include <QImage>
#include <QRegion>

#include <optional>

class QWidget;

// Makes a top-level widget a stage window: borderless, above other windows, without a task-bar
// or task-switcher entry, and see-through wherever it paints nothing (alpha 0).
//
// With a compositor the desktop shows through the transparent pixels and the opacity fades the
// window. Without one a window mask cut from the same pixels does the see-through, computed once
// per image; an opacity cannot be shown, so a window at opacity 0 is kept unmapped and any other
// opacity shows it whole. The opacity is kept as the exact number set, so callers may compare it.
//
// Threads: GUI thread only, like the widget.
class ZSeeThroughWindow
{
public:
    explicit ZSeeThroughWindow(QWidget* p_hWindow);

    bool IsComposited() const { return m_bComposited; }

    void SetOpacity(double p_nOpacity);
    double Opacity() const { return m_nOpacity; }

    // Brings the window above the other windows; nothing where the platform shows no windows.
    void Raise();

    // The visibility the window really takes when its owner asks for p_bVisible; a widget
    // calls it from its setVisible override.
    bool FilterVisible(bool p_bVisible);

    // Without a compositor: the mask becomes the visible pixels of p_hImage (drawn at the
    // window's top-left corner), plus the whole window when p_bBackgroundShown. Images are
    // recognised by their pixel buffer, so a character's fixed frames are cut only once.
    void SetShape(const QImage& p_hImage, bool p_bBackgroundShown);
    // Without a compositor: the mask becomes p_hRegion.
    void SetShape(const QRegion& p_hRegion);

    // Whether a compositor runs on the display of the application. Wayland always composites;
    // on X11 the owner of the compositing-manager selection is asked.
    static bool CompositorRunning();
    // Whether the application's platform puts windows on a display. The offscreen and minimal
    // platforms do not: they have no opacity and no stacking to change, and say so on every
    // request for either.
    static bool PlatformShowsWindows();
    // Makes CompositorRunning answer p_bRunning until reset with std::nullopt. For tests.
    static void SetCompositorRunningForTesting(std::optional<bool> p_bRunning);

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

    QWidget* m_hWindow;
    bool m_bComposited;
    double m_nOpacity = 1.0;
    bool m_bOpacitySet = false;
    bool m_bWantedVisible = false;
    QHash<ShapeKey, QRegion> m_hShapes;
};
