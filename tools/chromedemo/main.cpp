// Shows a host-like window built from the library's chrome: a tab home strip at the left whose
// pages slide out as a docked pane with a caption, a window content and a resize bar, and the
// about window from the "ヘルプ" menu.
//
//     zm-chrome-demo [--screenshot shot.png]
//
// With --screenshot the demo plays a short scene by itself (rests on the second tab so that its
// pane slides out, opens the about window, drags the resize bar) and writes what the screen
// shows to the file. Without a display it runs offscreen; then --screenshot is needed.
#include "ZDemoHostWindow.h"
#include "ZDemoScreenshot.h"

#include "chrome/ZResizeBar.h"
#include "chrome/ZTabHome.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMouseEvent>
#include <QTextStream>
#include <QTimer>

namespace {

bool NeedsOffscreen()
{
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void SendMouse(QWidget* p_hWidget, QEvent::Type p_eType, QPoint p_ptLocal, Qt::MouseButtons p_eHeld)
{
    const Qt::MouseButton eButton = p_eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent hEvent(p_eType, QPointF(p_ptLocal), QPointF(p_hWidget->mapToGlobal(p_ptLocal)), eButton, p_eHeld,
                       Qt::NoModifier);
    QApplication::sendEvent(p_hWidget, &hEvent);
}

// The scene of a screenshot, step by step on the clock, as a person would play it.
void PlayScene(ZDemoHostWindow& p_hWindow, const QString& p_sFile, bool p_bOnScreen)
{
    ZTabHome* hHome = p_hWindow.TabHome();
    ZResizeBar* hBar = p_hWindow.ResizeBar();
    QTimer::singleShot(300, &p_hWindow, [hHome] {
        SendMouse(hHome, QEvent::MouseMove, hHome->DrawTabs().at(1).DrawRect().center(), Qt::NoButton);
    });
    QTimer::singleShot(800, &p_hWindow, [&p_hWindow] { p_hWindow.ShowAbout(); });
    QTimer::singleShot(1200, &p_hWindow, [hBar] {
        const QPoint ptMiddle = hBar->rect().center();
        SendMouse(hBar, QEvent::MouseButtonPress, ptMiddle, Qt::LeftButton);
        SendMouse(hBar, QEvent::MouseMove, ptMiddle + QPoint(70, 0), Qt::LeftButton);
    });
    QTimer::singleShot(1700, &p_hWindow, [&p_hWindow, hBar, p_sFile, p_bOnScreen] {
        QTextStream err(stderr);
        if (!ZDemoScreenshot::Take(p_bOnScreen).save(p_sFile, "PNG"))
            err << "zm-chrome-demo: cannot write " << p_sFile << '\n';
        const QPoint ptEnd = hBar->rect().center() + QPoint(70, 0);
        SendMouse(hBar, QEvent::MouseButtonRelease, ptEnd, Qt::NoButton);
        QApplication::exit(0);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const bool bOffscreen = NeedsOffscreen();
    if (bOffscreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser hParser;
    hParser.setApplicationDescription(QStringLiteral("The library's window chrome in a host-like window."));
    hParser.addHelpOption();
    const QCommandLineOption hShot(QStringLiteral("screenshot"), QStringLiteral("Play a short scene and write the screen to this PNG file."),
                                   QStringLiteral("file"));
    hParser.addOption(hShot);
    hParser.process(app);
    if (bOffscreen && !hParser.isSet(hShot)) {
        QTextStream(stderr) << "zm-chrome-demo: no display; give --screenshot <file.png> to see the demo offscreen\n";
        return 2;
    }

    ZDemoHostWindow hWindow;
    hWindow.setGeometry(40, 60, 720, 420);
    hWindow.show();
    if (hParser.isSet(hShot))
        PlayScene(hWindow, hParser.value(hShot), QGuiApplication::platformName() != QLatin1String("offscreen"));
    return app.exec();
}
