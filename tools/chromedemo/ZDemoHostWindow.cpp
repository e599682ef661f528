/*
 * Builds a messenger-like main window with a menu bar, a side dock at the left and a text browser
 * beside it. The constructor lays these out and then adds three pages, each naming its tab image
 * by an index into one shared list. TabHome, ResizeBar and Pane only pass on parts that the dock
 * holds.
 */
#include "ZDemoHostWindow.h"

#include "ZDemoArt.h"

#include "chrome/ZSideDock.h"
#include "chrome/ZVersion.h"
#include "platform/ZImageList.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QTextBrowser>

namespace {

std::shared_ptr<ZImageList> PageImages()
{
    auto hImages = std::make_shared<ZImageList>();
    using ZDemoArt::ZPageImage;
    // This order must match the image numbers the constructor gives to AddPage: 0, 1 and 2.
    for (const ZPageImage e : {ZPageImage::Inbox, ZPageImage::Sent, ZPageImage::Contacts})
        hImages->Add(ZDemoArt::PageImage(e));
    return hImages;
}

} // namespace

// The dock starts without a parent; adding it to the layout makes it a child of the central
// widget, which the window owns, so Qt deletes it.
ZDemoHostWindow::ZDemoHostWindow() : m_hSideDock(new ZSideDock)
{
    setWindowTitle(QStringLiteral("ZelvoMessenger"));
    BuildMenus();

    auto* hCentral = new QWidget;
    auto* hRow = new QHBoxLayout(hCentral);
    hRow->setContentsMargins(0, 0, 0, 0);
    hRow->setSpacing(0);
    hRow->addWidget(m_hSideDock);
    auto* hMain = new QTextBrowser;
    hMain->setHtml(QStringLiteral("<h3>ZelvoMessenger</h3><p>届いたメッセージはキャラクターが運んできます。</p>"
                                  "<p>左のタブにマウスを乗せると一覧が開き、クリックすると開いたままになります。</p>"));
    // The stretch of 1 gives spare width to the text browser.
    hRow->addWidget(hMain, 1);
    setCentralWidget(hCentral);

    AddPage(QStringLiteral("受信箱"), 0, {QStringLiteral("桜井 ひかり"), QStringLiteral("開発チーム"), QStringLiteral("山田 太郎")});
    AddPage(QStringLiteral("送信済み"), 1, {QStringLiteral("Re: 打ち合わせ"), QStringLiteral("資料を送ります")});
    AddPage(QStringLiteral("連絡先"), 2, {QStringLiteral("桜井 ひかり"), QStringLiteral("山田 太郎"), QStringLiteral("鈴木 花子")});
}

ZTabHome* ZDemoHostWindow::TabHome() const
{
    return m_hSideDock->TabHome();
}

ZResizeBar* ZDemoHostWindow::ResizeBar() const
{
    return m_hSideDock->ResizeBar();
}

QWidget* ZDemoHostWindow::Pane() const
{
    return m_hSideDock->Pane();
}

void ZDemoHostWindow::BuildMenus()
{
    QMenu* hFile = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    hFile->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);
    QMenu* hHelp = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    hHelp->addAction(QStringLiteral("バージョン情報(&A)..."), this, &ZDemoHostWindow::ShowAbout);
}

void ZDemoHostWindow::AddPage(const QString& p_sTitle, int p_nImage, const QStringList& p_hItems)
{
    // Built on the first call and shared by later ones. A static at file level would create
    // pixmaps before the application object exists, which Qt does not allow.
    static const std::shared_ptr<ZImageList> s_hImages = PageImages();
    auto* hList = new QListWidget;
    hList->addItems(p_hItems);
    m_hSideDock->AddPage(p_sTitle, s_hImages, p_nImage, hList);
}

void ZDemoHostWindow::ShowAbout()
{
    // Each call makes a new window, which deletes itself when closed or goes with its parent.
    auto* hAbout = new ZVersion(this);
    hAbout->setAttribute(Qt::WA_DeleteOnClose);
    hAbout->show();
}
