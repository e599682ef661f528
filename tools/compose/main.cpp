// A compose window as a host builds it: the compose tab control with its close and clear
// buttons and three pages (text, rich text, HTML), each an editor with a header, a body and an
// attachment list. A person can type, format with the toolbar, paste files as attachments and
// switch pages.
//
//     zm-compose [--page 0|1|2] [--preview] [--screenshot out.png]
//
// --screenshot writes a PNG and quits: the window's own pixels on the offscreen platform, the
// whole screen on a display. --page selects a page first, --preview opens the HTML page's
// preview.
#include "edit/ZMsgEditHome.h"
#include "edit/ZRichTextBox.h"
#include "edit/ZTabCtrl.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "platform/ZImageList.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

using Type = ZMsgEditHome::ZMsgEditBodyType;

QPixmap Drawn(const std::function<void(QPainter&)>& p_fnDraw)
{
    QPixmap hImage(16, 16);
    hImage.fill(Qt::transparent);
    QPainter hPainter(&hImage);
    p_fnDraw(hPainter);
    return hImage;
}

// The page images: 0 a text page, 1 a rich page, 2 an HTML page.
std::shared_ptr<ZImageList> TabImages()
{
    auto hList = std::make_shared<ZImageList>();
    hList->Add(Drawn([](QPainter& p) {
        p.fillRect(2, 1, 12, 14, Qt::white);
        p.setPen(QColor(90, 90, 90));
        p.drawRect(2, 1, 11, 13);
        for (int y = 4; y < 13; y += 3)
            p.drawLine(4, y, 11, y);
    }));
    hList->Add(Drawn([](QPainter& p) {
        p.fillRect(2, 1, 12, 14, Qt::white);
        p.setPen(QColor(90, 90, 90));
        p.drawRect(2, 1, 11, 13);
        p.fillRect(4, 4, 8, 2, QColor(200, 30, 30));
        p.fillRect(4, 8, 5, 2, QColor(30, 90, 200));
        p.fillRect(4, 11, 7, 2, QColor(30, 150, 60));
    }));
    hList->Add(Drawn([](QPainter& p) {
        p.setPen(QPen(QColor(200, 110, 20), 2));
        p.drawLine(6, 3, 2, 8);
        p.drawLine(2, 8, 6, 13);
        p.drawLine(10, 3, 14, 8);
        p.drawLine(14, 8, 10, 13);
    }));
    return hList;
}

// The button images: 1 the close cross, 3 the clear sweep (0 and 2 are their pressed forms in
// a host's own list; here the same drawings).
std::shared_ptr<ZImageList> ButtonImages()
{
    const auto Cross = [](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
    };
    const auto Sweep = [](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.drawRect(3, 3, 10, 10);
        p.drawLine(6, 8, 10, 8);
    };
    auto hList = std::make_shared<ZImageList>();
    for (const auto& fnDraw : {std::function<void(QPainter&)>(Cross), std::function<void(QPainter&)>(Cross),
                               std::function<void(QPainter&)>(Sweep), std::function<void(QPainter&)>(Sweep)})
        hList->Add(Drawn(fnDraw));
    return hList;
}

ZMsgEditHome* EditorAt(ZTabCtrl& p_hTabs, int p_nIndex)
{
    return qobject_cast<ZMsgEditHome*>(p_hTabs.TabPages().Item(p_nIndex)->Ctrl());
}

// Three pages with a little of everything in them.
void FillPages(ZTabCtrl& p_hTabs, const QString& p_sAttachment)
{
    for (const Type nType : {Type::Text, Type::Rich, Type::Html})
        p_hTabs.AddTabPage(qint32(nType));
    const QString sHeader = QStringLiteral("From: 佐藤 <sato@example.org>\r\nTo: 鈴木 <suzuki@example.org>");
    for (int i = 0; i < 3; ++i)
        EditorAt(p_hTabs, i)->SetHeader(sHeader);
    EditorAt(p_hTabs, 0)->SetBody(QStringLiteral("こんにちは。\n明日の打ち合わせの資料を添付します。\n\nよろしくお願いします。"));
    EditorAt(p_hTabs, 1)->SetBody(QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 MS UI Gothic;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
        "\\f0\\fs18 Rich text: {\\b bold}, {\\i italic}, {\\ul underlined}, {\\cf1 red} and {\\cf2\\fs28 large navy}.\\par "
        "\\u26085?\\u26412?\\u35486? text \\u12418?\\u26360?\\u12369?\\u12414?\\u12377?\\u12290?\\par}"));
    EditorAt(p_hTabs, 2)->SetBody(QStringLiteral("<h3>HTML</h3>\n<p>A <b>fragment</b> with a <a href='https://example.org'>link</a>.</p>"));
    if (!p_sAttachment.isEmpty())
        EditorAt(p_hTabs, 0)->AddAttach({p_sAttachment});
}

} // namespace

int main(int argc, char** argv)
{
    QApplication hApp(argc, argv);
    QCommandLineParser hParser;
    hParser.addHelpOption();
    const QCommandLineOption hPage(QStringLiteral("page"), QStringLiteral("The page selected first (0, 1 or 2)."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption hPreview(QStringLiteral("preview"), QStringLiteral("Open the HTML page's preview."));
    const QCommandLineOption hShot(QStringLiteral("screenshot"), QStringLiteral("Write a PNG of the window (offscreen) or the screen, and quit."),
                                   QStringLiteral("file"));
    hParser.addOptions({hPage, hPreview, hShot});
    hParser.process(hApp);

    QTemporaryDir hTemp;
    const QString sAttachment = hTemp.filePath(QStringLiteral("資料.txt"));
    if (QFile hFile(sAttachment); hFile.open(QIODevice::WriteOnly))
        hFile.write("meeting notes\n");

    QWidget hWindow;
    hWindow.setWindowTitle(QStringLiteral("Compose"));
    auto* hLayout = new QVBoxLayout(&hWindow);
    hLayout->setContentsMargins(4, 4, 4, 4);
    auto* hTabs = new ZTabCtrl(&hWindow);
    hLayout->addWidget(hTabs);
    hTabs->SetButton();
    hTabs->SetImageListTabButtons(ButtonImages());
    hTabs->SetImageListTab(TabImages());
    FillPages(*hTabs, sAttachment);
    hTabs->SetSelectedIndex(hParser.value(hPage).toInt());
    if (hParser.isSet(hPreview))
        if (auto* hHtmlTabs = qobject_cast<ZTabCtrl*>(EditorAt(*hTabs, 2)->TabCtrl()))
            hHtmlTabs->SetSelectedIndex(1);
    hWindow.resize(560, 420);
    hWindow.show();

    if (!hParser.isSet(hShot))
        return hApp.exec();
    const QString sShot = hParser.value(hShot);
    const bool bOffscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    // A moment for the window manager and the first paint, then the picture.
    QTimer::singleShot(bOffscreen ? 0 : 700, [&] {
        const QPixmap hPicture = bOffscreen ? hWindow.grab() : QGuiApplication::primaryScreen()->grabWindow(0);
        if (!hPicture.save(sShot, "PNG")) {
            QTextStream(stderr) << "Could not write " << sShot << '\n';
            hApp.exit(1);
            return;
        }
        QTextStream(stdout) << "Wrote " << sShot << '\n';
        hApp.quit();
    });
    return hApp.exec();
}
