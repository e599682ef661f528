// Opens the log viewer over the user data directory, as a host shows it.
//
//     zm-viewer [--demo [--row <n>]] [--search <text>] [--screenshot <file.png>]
//
// --demo first fills a temporary user data directory with a few dozen sent and received
// messages through the store, and opens the viewer on the first month of the first sender with
// its newest message (or row <n>) shown. --search searches for the text once the window is up. --screenshot
// writes a PNG of the window and quits; without a display the viewer runs offscreen and needs it.
#include "ZDemoLog.h"

#include "platform/ZDialogs.h"
#include "platform/ZPlatform.h"
#include "ZPrintedDialogs.h"
#include "viewer/ZMsgViewer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QComboBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace {

bool NeedsOffscreen()
{
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The first month folder below the receive node, or null.
QTreeWidgetItem* FirstMonth(ZMsgViewer& p_hViewer)
{
    QTreeWidgetItem* hReceive = p_hViewer.FindNode(ZMsgViewer::ReceiveKey);
    if (!hReceive || hReceive->childCount() == 0 || hReceive->child(0)->childCount() == 0)
        return nullptr;
    return hReceive->child(0)->child(0);
}

void OpenMessage(ZMsgViewer& p_hViewer, int p_nRow)
{
    if (QTreeWidgetItem* hMonth = FirstMonth(p_hViewer)) {
        p_hViewer.Tree()->setCurrentItem(hMonth);
        QTreeView* hList = p_hViewer.List();
        if (p_nRow >= 0 && p_nRow < hList->model()->rowCount())
            hList->setCurrentIndex(hList->model()->index(p_nRow, 0));
    }
}

bool SaveShot(ZMsgViewer& p_hViewer, const QString& p_sPath)
{
    // On a display the screen's own pixels, as a person sees the window; offscreen the window's.
    QPixmap hShot;
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        hShot = p_hViewer.grab();
    else
        hShot = QGuiApplication::primaryScreen()->grabWindow(0, p_hViewer.frameGeometry().x(), p_hViewer.frameGeometry().y(),
                                                             p_hViewer.frameGeometry().width(), p_hViewer.frameGeometry().height());
    return hShot.save(p_sPath, "PNG");
}

} // namespace

int main(int argc, char* argv[])
{
    if (NeedsOffscreen())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication hApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zm-viewer"));

    QCommandLineParser hParser;
    hParser.setApplicationDescription(QStringLiteral("Opens the log viewer over the user data directory."));
    hParser.addHelpOption();
    const QCommandLineOption hDemo(QStringLiteral("demo"), QStringLiteral("Fill a temporary user data directory with sample messages first."));
    const QCommandLineOption hRow(QStringLiteral("row"), QStringLiteral("With --demo, show row <n> (0 the newest)."), QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption hSearch(QStringLiteral("search"), QStringLiteral("Search for <text> once the window is up."), QStringLiteral("text"));
    const QCommandLineOption hShot(QStringLiteral("screenshot"), QStringLiteral("Write a PNG of the window to <file> and quit."), QStringLiteral("file"));
    hParser.addOptions({hDemo, hRow, hSearch, hShot});
    hParser.process(hApp);

    QTextStream hErr(stderr);
    const bool bOffscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (bOffscreen && !hParser.isSet(hShot)) {
        hErr << "zm-viewer: there is no display; give --screenshot <file.png>\n";
        return 2;
    }
    // Nobody answers a message box offscreen or while a screenshot is taken.
    std::unique_ptr<ZDialogs::Replacement> hDialogs;
    if (bOffscreen || hParser.isSet(hShot))
        hDialogs = ZDialogs::Replace(std::make_unique<ZPrintedDialogs>());

    // The demo's messages go to a library directory of their own, removed when the viewer ends.
    QTemporaryDir hDemoDir;
    if (hParser.isSet(hDemo)) {
        if (!hDemoDir.isValid()) {
            hErr << "zm-viewer: no temporary folder for the demo\n";
            return 1;
        }
        qputenv(ZPlatform::LibraryDirectoryOverrideVariable, hDemoDir.path().toLocal8Bit());
        QString sError;
        if (!ZDemoLog::Fill(sError)) {
            hErr << "zm-viewer: " << sError << '\n';
            return 1;
        }
        hErr << "zm-viewer: " << ZDemoLog::MessageCount << " messages in " << ZPlatform::UserDataDirectory() << '\n';
    }

    ZMsgViewer* hViewer = ZMsgViewer::Instance();
    hViewer->show();
    if (hParser.isSet(hDemo))
        OpenMessage(*hViewer, hParser.value(hRow).toInt());
    if (hParser.isSet(hSearch)) {
        hViewer->SearchBox()->setEditText(hParser.value(hSearch));
        hViewer->Search(0);
    }
    if (!hParser.isSet(hShot))
        return hApp.exec();

    // Give a real display a moment to map and paint the window before its pixels are taken.
    int nResult = 0;
    QTimer::singleShot(bOffscreen ? 0 : 700, [&] {
        if (!SaveShot(*hViewer, hParser.value(hShot))) {
            hErr << "zm-viewer: could not write " << hParser.value(hShot) << '\n';
            nResult = 1;
        }
        hApp.quit();
    });
    hApp.exec();
    return nResult;
}
