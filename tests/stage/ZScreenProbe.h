#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <functional>

struct xcb_connection_t;

// A test's own connection to the X server its windows are on: reads the screen back the way a
// screenshot does (GetImage on the root window), paints the desktop, tells the stacking and the
// keyboard focus, and plays a person at the desktop with a window of their own, real clicks and
// key presses (XTEST).
class ZScreenProbe
{
public:
    ZScreenProbe();
    ~ZScreenProbe();
    ZScreenProbe(const ZScreenProbe&) = delete;
    ZScreenProbe& operator=(const ZScreenProbe&) = delete;

    bool IsConnected() const;

    // The desktop becomes one solid colour.
    void SetDesktop(QRgb p_nColour);
    // The screen's pixels in p_hRect (native pixels), as a screenshot takes them.
    QImage Grab(QRect p_hRect);
    // The windows directly below the root, bottom to top, and the one of them that holds
    // p_nWindow (itself, or the window manager's frame around it).
    QList<quint32> Stacking();
    quint32 TopLevelOf(quint32 p_nWindow);

    // The person's own window: a plain window of the desktop's colour over p_hRect that the
    // window manager manages and that counts the clicks and key presses it gets.
    quint32 OpenTypist(QRect p_hRect, QRgb p_nColour);
    // Asks the window manager to give the typist the focus.
    void FocusTypist();
    quint32 Typist() const { return m_nTypist; }
    int TypistClicks() const { return m_nClicks; }
    int TypistKeys() const { return m_nKeys; }
    // Reads the typist's pending events.
    void ReadEvents();

    // The window that holds the keyboard focus.
    quint32 FocusWindow();
    // Presses and releases the left button at p_ptScreen (native pixels), or a letter key.
    void Click(QPoint p_ptScreen);
    void TypeKey();

    // Waits until the server has handled every request of this connection.
    void Sync();

private:
    quint32 Atom(const char* p_szName);

    xcb_connection_t* m_hConnection = nullptr;
    quint32 m_nRoot = 0;
    quint32 m_nTypist = 0;
    int m_nClicks = 0;
    int m_nKeys = 0;
};
