/*
 * Drives and inspects an X screen over an XCB connection of its own, apart from the one Qt uses.
 * The constructor stores the root window, which painting, grabbing and the stacking queries start
 * from, so a test checks IsConnected before it goes on. Methods that change something end in Sync,
 * so the server has handled their requests when they return; what a window manager or compositor
 * does in answer may still come later. OpenTypist sets the window that FocusTypist activates, and
 * ReadEvents turns the events queued for it into the two counters.
 */
#include "ZScreenProbe.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>

ZScreenProbe::ZScreenProbe() : m_hConnection(xcb_connect(nullptr, nullptr))
{
    // xcb_connect gives back an object even when it fails, so the error has to be asked for. The
    // root then stays 0, which is what IsConnected tests.
    if (xcb_connection_has_error(m_hConnection))
        return;
    m_nRoot = xcb_setup_roots_iterator(xcb_get_setup(m_hConnection)).data->root;
}

ZScreenProbe::~ZScreenProbe()
{
    // Needed for a failed connection too, since this call also frees the error object.
    xcb_disconnect(m_hConnection);
}

bool ZScreenProbe::IsConnected() const
{
    return m_nRoot != 0;
}

void ZScreenProbe::SetDesktop(QRgb p_nColour)
{
    // Drops the alpha byte: 0xFF2040C0 becomes the pixel 0x2040C0.
    const quint32 nPixel = p_nColour & 0xFFFFFF;
    xcb_change_window_attributes(m_hConnection, m_nRoot, XCB_CW_BACK_PIXEL, &nPixel);
    // A new background pixel repaints nothing by itself; clearing does. Width and height 0 mean up
    // to the window's far edges.
    xcb_clear_area(m_hConnection, 0, m_nRoot, 0, 0, 0, 0);
    // A compositing manager paints the desktop from the background pixmap that desktop setters
    // announce on the root window; without one it paints grey.
    const xcb_screen_t* hScreen = xcb_setup_roots_iterator(xcb_get_setup(m_hConnection)).data;
    // A small solid tile is enough, because a background pixmap is repeated over the whole root.
    const xcb_pixmap_t nPixmap = xcb_generate_id(m_hConnection);
    xcb_create_pixmap(m_hConnection, hScreen->root_depth, nPixmap, m_nRoot, 8, 8);
    const xcb_gcontext_t nGc = xcb_generate_id(m_hConnection);
    xcb_create_gc(m_hConnection, nGc, nPixmap, XCB_GC_FOREGROUND, &nPixel);
    const xcb_rectangle_t stAll{0, 0, 8, 8};
    xcb_poly_fill_rectangle(m_hConnection, nPixmap, nGc, 1, &stAll);
    // Only the graphics context is freed. The pixmap has to stay alive, as the properties set next
    // hand its id to other clients; the server drops it when this connection closes.
    xcb_free_gc(m_hConnection, nGc);
    for (const char* szProperty : {"_XROOTPMAP_ID", "_XSETROOT_ID"})
        xcb_change_property(m_hConnection, XCB_PROP_MODE_REPLACE, m_nRoot, Atom(szProperty), XCB_ATOM_PIXMAP, 32, 1, &nPixmap);
    Sync();
}

QImage ZScreenProbe::Grab(QRect p_hRect)
{
    // The rectangle must lie wholly on the screen. Otherwise the server answers with an error, the
    // reply is null and the caller gets a null image.
    auto* hReply = xcb_get_image_reply(m_hConnection,
                                       xcb_get_image(m_hConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_nRoot, qint16(p_hRect.x()),
                                                     qint16(p_hRect.y()), quint16(p_hRect.width()), quint16(p_hRect.height()), ~0u),
                                       nullptr);
    if (!hReply)
        return {};
    // A 24-bit screen sends 32 bits per pixel, blue first: the layout of RGB32 in memory.
    const QImage hImage = QImage(xcb_get_image_data(hReply), p_hRect.width(), p_hRect.height(), p_hRect.width() * 4,
                                 QImage::Format_RGB32)
                              .copy();
    // The first QImage only wraps the reply's memory, so the deep copy has to be made before this.
    std::free(hReply);
    return hImage;
}

QList<quint32> ZScreenProbe::Stacking()
{
    QList<quint32> hWindows;
    auto* hTree = xcb_query_tree_reply(m_hConnection, xcb_query_tree(m_hConnection, m_nRoot), nullptr);
    if (!hTree)
        return hWindows;
    // Points into the reply, so the ids are copied out before the reply is freed.
    const xcb_window_t* pChildren = xcb_query_tree_children(hTree);
    for (int i = 0; i < xcb_query_tree_children_length(hTree); ++i)
        hWindows.append(pChildren[i]);
    std::free(hTree);
    return hWindows;
}

// Climbs from parent to parent until the next step would be the root. A client inside a frame
// yields the frame; a window directly below the root yields itself. 0 means that a query failed,
// for instance because the window is gone.
quint32 ZScreenProbe::TopLevelOf(quint32 p_nWindow)
{
    quint32 nWindow = p_nWindow;
    // Bounds the climb; a window nested deeper than 16 levels also gives 0.
    for (int nDepth = 0; nDepth < 16; ++nDepth) {
        auto* hTree = xcb_query_tree_reply(m_hConnection, xcb_query_tree(m_hConnection, nWindow), nullptr);
        if (!hTree)
            return 0;
        const quint32 nParent = hTree->parent;
        std::free(hTree);
        if (nParent == m_nRoot || nParent == XCB_NONE)
            return nWindow;
        nWindow = nParent;
    }
    return 0;
}

quint32 ZScreenProbe::OpenTypist(QRect p_hRect, QRgb p_nColour)
{
    m_nTypist = xcb_generate_id(m_hConnection);
    // The values must follow the order of the mask bits: background pixel first, then event mask.
    const quint32 hValues[] = {p_nColour & 0xFFFFFF, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(m_hConnection, XCB_COPY_FROM_PARENT, m_nTypist, m_nRoot, qint16(p_hRect.x()), qint16(p_hRect.y()),
                      quint16(p_hRect.width()), quint16(p_hRect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, hValues);
    // Takes the focus like any ordinary window: WM_HINTS input true.
    const quint32 hHints[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    xcb_change_property(m_hConnection, XCB_PROP_MODE_REPLACE, m_nTypist, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hHints);
    // Where the test puts it, not where the window manager would.
    quint32 hSize[18] = {};
    hSize[0] = 1 | 2; // USPosition, USSize
    hSize[1] = quint32(p_hRect.x());
    hSize[2] = quint32(p_hRect.y());
    hSize[3] = quint32(p_hRect.width());
    hSize[4] = quint32(p_hRect.height());
    xcb_change_property(m_hConnection, XCB_PROP_MODE_REPLACE, m_nTypist, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        18, hSize);
    // Mapped last, because a window manager reads the hints when the window asks to be mapped.
    xcb_map_window(m_hConnection, m_nTypist);
    Sync();
    return m_nTypist;
}

// Needs OpenTypist first. The message goes to the root window, where the window manager listens
// for it, and is only a request: callers poll FocusWindow and may have to ask again.
void ZScreenProbe::FocusTypist()
{
    xcb_client_message_event_t stEvent;
    std::memset(&stEvent, 0, sizeof stEvent);
    stEvent.response_type = XCB_CLIENT_MESSAGE;
    stEvent.format = 32;
    stEvent.window = m_nTypist;
    stEvent.type = Atom("_NET_ACTIVE_WINDOW");
    stEvent.data.data32[0] = 2; // from a pager: a person's own choice
    stEvent.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_hConnection, 0, m_nRoot, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&stEvent));
    Sync();
}

void ZScreenProbe::ReadEvents()
{
    // Polling never blocks, so an empty queue ends the loop at once.
    while (xcb_generic_event_t* hEvent = xcb_poll_for_event(m_hConnection)) {
        // The top bit marks events sent by another client; masking it lets both kinds count.
        const int nType = hEvent->response_type & 0x7F;
        if (nType == XCB_BUTTON_PRESS)
            ++m_nClicks;
        else if (nType == XCB_KEY_PRESS)
            ++m_nKeys;
        std::free(hEvent);
    }
}

quint32 ZScreenProbe::FocusWindow()
{
    auto* hFocus = xcb_get_input_focus_reply(m_hConnection, xcb_get_input_focus(m_hConnection), nullptr);
    // 0 stands for no reply as well as for no focus.
    const quint32 nFocus = hFocus ? hFocus->focus : 0;
    std::free(hFocus);
    return nFocus;
}

void ZScreenProbe::Click(QPoint p_ptScreen)
{
    // The pointer moves first, since the button events carry no position and land wherever the
    // pointer is. Detail 0 makes the coordinates absolute.
    xcb_test_fake_input(m_hConnection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_nRoot, qint16(p_ptScreen.x()),
                        qint16(p_ptScreen.y()), 0);
    xcb_test_fake_input(m_hConnection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_hConnection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    Sync();
}

// The key goes to whichever window has the focus, so a test settles the focus first.
void ZScreenProbe::TypeKey()
{
    const xcb_setup_t* hSetup = xcb_get_setup(m_hConnection);
    // With the usual minimum of 8 this is key code 38.
    const quint8 nKey = hSetup->min_keycode + 30; // some letter key on any keyboard map
    xcb_test_fake_input(m_hConnection, XCB_KEY_PRESS, nKey, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_hConnection, XCB_KEY_RELEASE, nKey, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    Sync();
}

void ZScreenProbe::Sync()
{
    // The server handles one connection's requests in order, so a reply to this cheap query proves
    // that the earlier ones are done. Waiting for it also flushes the output buffer.
    std::free(xcb_get_input_focus_reply(m_hConnection, xcb_get_input_focus(m_hConnection), nullptr));
}

quint32 ZScreenProbe::Atom(const char* p_szName)
{
    // The 0 lets the server create the atom if nobody has used the name yet.
    auto* hAtom = xcb_intern_atom_reply(m_hConnection, xcb_intern_atom(m_hConnection, 0, quint16(std::strlen(p_szName)), p_szName),
                                        nullptr);
    const quint32 nAtom = hAtom ? hAtom->atom : 0;
    std::free(hAtom);
    return nAtom;
}
