/*
 * Starts Xvfb as a child process, reads the display number it reports, and then starts the
 * requested helpers against that display. The constructor runs these steps in order and stops at
 * the first failure, which leaves its reason in m_sError. StartServer has to succeed first,
 * because StartHelper takes DISPLAY from m_sDisplay. A helper counts as running once AtomPresent
 * sees its atom in use on the display. The processes collect in m_hProcesses, which the destructor
 * walks backwards.
 */
#include "ZXServer.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Limits each wait, not the whole start: a helper may use it once to start and once more to become
// ready, about 40 seconds together.
constexpr int StartSeconds = 20;

// Whether p_szAtom is there on p_sDisplay: a root window property (the window manager's
// check window) or a selection owner (the compositing manager's _NET_WM_CM_S0).
bool AtomPresent(const QString& p_sDisplay, const char* p_szAtom)
{
    xcb_connection_t* hConnection = xcb_connect(p_sDisplay.toLocal8Bit().constData(), nullptr);
    bool bPresent = false;
    // xcb_connect returns a connection object even on failure, so the error is asked for here and
    // xcb_disconnect runs in both cases.
    if (!xcb_connection_has_error(hConnection)) {
        const xcb_screen_t* hScreen = xcb_setup_roots_iterator(xcb_get_setup(hConnection)).data;
        const QByteArray sName(p_szAtom);
        // The 1 asks for an existing atom only, so polling does not create the name; until some
        // client has interned it the reply holds XCB_ATOM_NONE.
        auto* hAtom = xcb_intern_atom_reply(hConnection, xcb_intern_atom(hConnection, 1, quint16(sName.size()), sName.constData()), nullptr);
        if (hAtom && hAtom->atom != XCB_ATOM_NONE) {
            auto* hOwner = xcb_get_selection_owner_reply(hConnection, xcb_get_selection_owner(hConnection, hAtom->atom), nullptr);
            bPresent = hOwner && hOwner->owner != XCB_NONE;
            std::free(hOwner);
            // The type alone tells whether the property exists, so one unit of data is enough.
            // Replies belong to the caller and go back through free, which accepts null.
            auto* hProperty = xcb_get_property_reply(
                hConnection, xcb_get_property(hConnection, 0, hScreen->root, hAtom->atom, XCB_ATOM_ANY, 0, 1), nullptr);
            bPresent = bPresent || (hProperty && hProperty->type != XCB_ATOM_NONE);
            std::free(hProperty);
        }
        std::free(hAtom);
    }
    xcb_disconnect(hConnection);
    return bPresent;
}

} // namespace

ZXServer::ZXServer(Options p_stOptions)
{
    if (!StartServer())
        return;
    if (p_stOptions.bWindowManager && !StartHelper(QStringLiteral("openbox"), {}, "_NET_SUPPORTING_WM_CHECK"))
        return;
    if (p_stOptions.bCompositor && !StartHelper(QStringLiteral("xcompmgr"), {}, "_NET_WM_CM_S0"))
        return;
}

ZXServer::~ZXServer()
{
    // The helpers first, the server last.
    for (auto it = m_hProcesses.rbegin(); it != m_hProcesses.rend(); ++it) {
        (*it)->terminate();
        // Also false for a process that is no longer running, such as a helper that never started;
        // kill and the second wait then do nothing.
        if (!(*it)->waitForFinished(5000)) {
            (*it)->kill();
            (*it)->waitForFinished(2000);
        }
    }
}

bool ZXServer::StartServer()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        m_bNoServer = true;
        m_sError = QStringLiteral("Xvfb is not installed (scripts/setup.sh installs it)");
        return false;
    }
    // -noreset matters for AtomPresent: its short connections may be the last client to leave, and
    // the server would otherwise reset itself at that point.
    auto hServer = std::make_unique<QProcess>();
    // -displayfd: the server takes the first free display number and writes it to its output.
    hServer->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QByteArray sOutput;
    const QDeadlineTimer hDeadline(StartSeconds * 1000);
    if (hServer->waitForStarted(StartSeconds * 1000)) {
        // Ends on a complete line, on the deadline, or when the server exits early; the deadline
        // was set before waitForStarted and covers both waits.
        while (!sOutput.contains('\n') && !hDeadline.hasExpired() && hServer->state() == QProcess::Running) {
            hServer->waitForReadyRead(100);
            sOutput += hServer->readAllStandardOutput();
        }
    }
    bool bNumber = false;
    const int nDisplay = sOutput.trimmed().toInt(&bNumber);
    // Empty output does not convert, so a server that failed to start or exited without a number
    // ends up here.
    if (!bNumber) {
        m_bNoServer = true;
        m_sError = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(hServer->readAllStandardError());
        // Not yet in m_hProcesses, so the destructor would not stop it.
        hServer->kill();
        hServer->waitForFinished(2000);
        return false;
    }
    m_sDisplay = QStringLiteral(":%1").arg(nDisplay);
    m_hProcesses.push_back(std::move(hServer));
    return true;
}

bool ZXServer::StartHelper(const QString& p_sProgram, const QStringList& p_hArguments, const char* p_szReadyAtom)
{
    if (QStandardPaths::findExecutable(p_sProgram).isEmpty()) {
        m_sError = p_sProgram + QStringLiteral(" is not installed (scripts/setup.sh installs it)");
        return false;
    }
    auto hHelper = std::make_unique<QProcess>();
    QProcessEnvironment hEnvironment = QProcessEnvironment::systemEnvironment();
    hEnvironment.insert(QStringLiteral("DISPLAY"), m_sDisplay);
    hHelper->setProcessEnvironment(hEnvironment);
    hHelper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hHelper->setStandardOutputFile(QProcess::nullDevice());
    hHelper->start(p_sProgram, p_hArguments);
    const bool bStarted = hHelper->waitForStarted(StartSeconds * 1000);
    // Stored before it is ready, so the destructor also stops a helper that never comes up;
    // hHelper is empty from here on, hence back() below.
    m_hProcesses.push_back(std::move(hHelper));
    const QDeadlineTimer hDeadline(StartSeconds * 1000);
    while (bStarted && !AtomPresent(m_sDisplay, p_szReadyAtom)) {
        if (hDeadline.hasExpired() || m_hProcesses.back()->state() != QProcess::Running) {
            m_sError = p_sProgram + QStringLiteral(" did not come up on ") + m_sDisplay;
            return false;
        }
        QThread::msleep(50);
    }
    if (!bStarted)
        m_sError = p_sProgram + QStringLiteral(" could not be started");
    return bStarted;
}
