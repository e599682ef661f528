/*
 * Tests the compose tab control together with the editors on its pages: choosing, adding and
 * closing pages, the HTML preview, rich text formatting, and calls the control forwards to the
 * selected page. Input goes in through simulated keys, button presses, the clipboard or forwarded
 * calls, and is read back from the editor's body, attachment list or drawn pixels. AddTabPage
 * selects the page it adds, so later forwarded calls reach the last page until SetSelectedIndex
 * changes that. A closed editor is destroyed only once deferred deletions are processed, which the
 * tests trigger by hand.
 */
#include "ZEditFixture.h"

#include "edit/ZAttachList.h"
#include "edit/ZHtmlView.h"
#include "edit/ZMsgEditHome.h"
#include "edit/ZRichSetting.h"
#include "edit/ZRichTextBox.h"
#include "edit/ZRtfReader.h"
#include "edit/ZTabCtrl.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "edit/ZTextBox.h"
#include "platform/ZImageList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace {

using Type = ZMsgEditHome::ZMsgEditBodyType;

// Gathers the helpers that build a control, reach a page's editor, click a tab button and make
// image lists that can be told apart by colour.
class ComposeTest : public ZEditFixture
{
protected:
    // A compose control with its buttons and one page of each given type, the last selected.
    std::unique_ptr<ZTabCtrl> MakeCompose(std::initializer_list<Type> p_hTypes)
    {
        auto hCtrl = std::make_unique<ZTabCtrl>();
        hCtrl->SetButton();
        // Each added page becomes the selected one, which is why the last given type ends up
        // selected.
        for (const Type nType : p_hTypes)
            hCtrl->AddTabPage(qint32(nType));
        hCtrl->resize(500, 400);
        hCtrl->show();
        return hCtrl;
    }
    // Gives null if the page holds some other control. Callers use the result unchecked, so the
    // index must name a page with an editor on it.
    static ZMsgEditHome* EditorAt(ZTabCtrl& p_hCtrl, int p_nIndex)
    {
        return qobject_cast<ZMsgEditHome*>(p_hCtrl.TabPages().Item(p_nIndex)->Ctrl());
    }
    // Sends a full click as press and release at the same point, near the top left corner of the
    // button.
    static void Release(ZTabButton* p_hButton)
    {
        QTest::mousePress(p_hButton, Qt::LeftButton, {}, QPoint(7, 7));
        QTest::mouseRelease(p_hButton, Qt::LeftButton, {}, QPoint(7, 7));
    }
    // Image i is filled with colour i, so one pixel read from a grabbed widget tells which index
    // was drawn.
    static std::shared_ptr<ZImageList> ColouredList(std::initializer_list<QColor> p_hColors)
    {
        auto hList = std::make_shared<ZImageList>();
        for (const QColor& hColor : p_hColors) {
            QPixmap hImage(16, 16);
            hImage.fill(hColor);
            hList->Add(hImage);
        }
        return hList;
    }
};

TEST_F(ComposeTest, HtmlEditorKeepsCodeAndPreviewPagesWithTheStripAtTheBottom)
{
    ZMsgEditHome hEdit(Type::Html);
    // TabCtrl() hands out a plain widget, so the cast is needed and the check after it guards the
    // calls that follow.
    auto* hTabCtrl = qobject_cast<ZTabCtrl*>(hEdit.TabCtrl());
    ASSERT_NE(hTabCtrl, nullptr);
    EXPECT_FALSE(hTabCtrl->TabTop());
    EXPECT_FALSE(hTabCtrl->HasButton());
    ASSERT_EQ(hTabCtrl->TabPages().Count(), 2);
    EXPECT_EQ(hTabCtrl->TabPages().Item(0)->Title(), QStringLiteral("Html Code"));
    // The pages hold the editor's own code box and browser, so text typed on the first page is the
    // body itself and not a copy.
    EXPECT_EQ(hTabCtrl->TabPages().Item(0)->Ctrl(), hEdit.TextBody());
    EXPECT_EQ(hTabCtrl->TabPages().Item(1)->Title(), QStringLiteral("Preview"));
    EXPECT_EQ(hTabCtrl->TabPages().Item(1)->Ctrl(), hEdit.BrowserBody());
    // An index of -1 stands for no image on the tab.
    EXPECT_EQ(hTabCtrl->TabPages().Item(1)->ImgIndex(), -1);
    EXPECT_EQ(hTabCtrl->SelectedIndex(), 0);
    EXPECT_TRUE(hEdit.IsEdit());
    EXPECT_FALSE(hEdit.TextBody()->isReadOnly());
}

TEST_F(ComposeTest, PreviewShowsTheCodeAsItWasWhenOpened)
{
    ZMsgEditHome hEdit(Type::Html);
    hEdit.resize(400, 300);
    hEdit.show();
    auto* hTabCtrl = qobject_cast<ZTabCtrl*>(hEdit.TabCtrl());
    QTest::keyClicks(hEdit.TextBody(), QStringLiteral("<b>one</b>"));
    EXPECT_EQ(hEdit.GetBody(), QStringLiteral("<b>one</b>"));
    // Choosing the preview page is what fills it from the code. The browser gets the text wrapped
    // by MakeHTML, while GetBody returns it as typed.
    hTabCtrl->SetSelectedIndex(1);
    EXPECT_EQ(hEdit.BrowserBody()->DocumentText(), ZMsgEditHome::MakeHTML(QStringLiteral("<b>one</b>")));
    EXPECT_TRUE(hEdit.TextBody()->isHidden());
    EXPECT_FALSE(hEdit.BrowserBody()->isHidden());

    hTabCtrl->SetSelectedIndex(0);
    // The caret still stands behind the earlier text, so the code becomes <b>one</b> two. The
    // preview keeps its old content until it is opened again.
    QTest::keyClicks(hEdit.TextBody(), QStringLiteral(" two"));
    EXPECT_EQ(hEdit.BrowserBody()->DocumentText(), ZMsgEditHome::MakeHTML(QStringLiteral("<b>one</b>")));
    // A press on the preview's tab at the bottom strip.
    const QRect stPreviewTab = hTabCtrl->TabRects()[1];
    // The press alone changes the page; no release is sent.
    QTest::mousePress(hTabCtrl, Qt::LeftButton, {}, stPreviewTab.center());
    EXPECT_EQ(hTabCtrl->SelectedIndex(), 1);
    EXPECT_EQ(hEdit.BrowserBody()->DocumentText(), ZMsgEditHome::MakeHTML(QStringLiteral("<b>one</b> two")));
    EXPECT_EQ(hEdit.GetBody(), QStringLiteral("<b>one</b> two"));
}

TEST_F(ComposeTest, PreviewLoadsNoRemoteOrLocalResourceAndRunsNoScript)
{
    QImage hPixel(2, 2, QImage::Format_RGB32);
    hPixel.fill(Qt::red);
    const QString sFile = m_hDir.filePath(QStringLiteral("local.png"));
    // The picture really exists on disk, so a refused load cannot be mistaken for a missing file.
    ASSERT_TRUE(hPixel.save(sFile));
    ZMsgEditHome hEdit(Type::Html);
    // Names under .invalid are reserved and never resolve, so the remote picture could not arrive
    // in any case. The local picture is the case that could load.
    hEdit.TextBody()->SetText(QStringLiteral("<img src='http://example.invalid/track.png'><img src='file://%1'>"
                                             "<script>document.write('SCRIPTRAN')</script><p>text</p>"
                                             "<link rel='stylesheet' href='http://example.invalid/s.css'>")
                                  .arg(sFile));
    // The body was set by code, and changing to the second page passes it to the preview.
    qobject_cast<ZTabCtrl*>(hEdit.TabCtrl())->SetSelectedIndex(1);
    QTextDocument* hDocument = hEdit.BrowserBody()->document();
    EXPECT_FALSE(hDocument->toPlainText().contains(QStringLiteral("SCRIPTRAN")));
    // Without this check an empty document would pass the script check as well.
    EXPECT_TRUE(hDocument->toPlainText().contains(QStringLiteral("text")));
    // A refused image is nothing or a transparent stand-in, never the file's red pixels.
    for (const QUrl& hUrl : {QUrl(QStringLiteral("http://example.invalid/track.png")), QUrl::fromLocalFile(sFile)}) {
        const QImage hImage = qvariant_cast<QImage>(hDocument->resource(QTextDocument::ImageResource, hUrl));
        EXPECT_TRUE(hImage.isNull() || hImage.pixelColor(0, 0).alpha() == 0) << hUrl.toString().toStdString();
    }
}

TEST_F(ComposeTest, GetBodyByTypeAndTheRichBodyRoundTripsThroughTheToolbar)
{
    ZMsgEditHome hNoEdit(Type::HtmlNoEdit);
    hNoEdit.SetBody(QStringLiteral("<p>x</p>"));
    // A read-only HTML editor returns no body even though one was just set.
    EXPECT_EQ(hNoEdit.GetBody(), QString());

    ZMsgEditHome hEdit(Type::Rich);
    hEdit.resize(400, 300);
    hEdit.show();
    auto* hToolbar = qobject_cast<ZRichSetting*>(hEdit.RichSetting());
    ASSERT_NE(hToolbar, nullptr);
    // The toolbar takes the full width and the lowest 25 pixels: 300 - 25 = 275.
    EXPECT_EQ(hToolbar->geometry(), QRect(0, 275, 400, 25));
    ZRichTextBox* hBox = hEdit.RichBody();
    hBox->setFocus();
    QTest::keyClicks(hBox, QStringLiteral("plain bold red"));
    // Positions in the typed text: plain is 0 to 4, bold 6 to 9, red 11 to 13.
    hBox->Select(6, 4);
    hToolbar->BoldButton()->click();
    hBox->Select(11, 3);
    hToolbar->ColorActions()[9]->trigger(); // 赤
    // The selection is still on red, so this word gets both the colour and the size.
    hToolbar->SizeBox()->setCurrentIndex(hToolbar->SizeBox()->findText(QStringLiteral("14")));

    QTextDocument hRead;
    QTextCursor hCursor(&hRead);
    // Reads the body into a fresh document, so the checks see what the RTF carries and not what
    // the box displays.
    ZRtfReader::Read(hEdit.GetBody(), hCursor);
    EXPECT_EQ(hRead.toPlainText(), QStringLiteral("plain bold red"));
    const auto FormatAt = [&](int p_nPosition) {
        QTextCursor hAt(&hRead);
        // A cursor reports the format of the character before it, so one is added: for character 7
        // the cursor stands at 8, still inside bold.
        hAt.setPosition(p_nPosition + 1);
        return hAt.charFormat();
    };
    EXPECT_NE(FormatAt(2).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(7).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(12).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatAt(12).fontPointSize(), 14.0);
    // The size was changed with only red selected, so bold must still have 9 points.
    EXPECT_EQ(FormatAt(7).fontPointSize(), 9.0);
    EXPECT_TRUE(ErrorLines().isEmpty());
}

TEST_F(ComposeTest, TheToolbarAndPageControlSurviveBeingSetAgainOrDeletedElsewhere)
{
    ZMsgEditHome hRich(Type::Rich);
    QPointer<QWidget> hToolbar = hRich.RichSetting();
    // Setting the widget that is already in place must not destroy it as the replaced one.
    hRich.SetRichSetting(hToolbar);
    EXPECT_EQ(hRich.RichSetting(), hToolbar.data());
    // Deleted behind the editor's back. The editor must then report no toolbar instead of keeping
    // a dangling pointer.
    delete hToolbar.data();
    EXPECT_EQ(hRich.RichSetting(), nullptr);
    hRich.resize(300, 200);
    hRich.show();
    // Forces a paint after the new size, so layout and drawing both run without the toolbar.
    hRich.grab();

    // A page control replaced by the host: the code box stays the editor's.
    ZMsgEditHome hHtml(Type::Html);
    hHtml.TextBody()->SetText(QStringLiteral("<p>kept</p>"));
    // The replaced page control was the parent of the code box through its page. The box has to be
    // moved out first, or it would be destroyed along with its text.
    hHtml.SetTabCtrl(new QWidget);
    EXPECT_EQ(hHtml.GetBody(), QStringLiteral("<p>kept</p>"));
    // The box now sits directly in the editor.
    EXPECT_EQ(hHtml.TextBody()->parentWidget(), &hHtml);
}

TEST_F(ComposeTest, AddTabPageMakesOneSelectedEditorPerTab)
{
    auto hCtrl = std::make_unique<ZTabCtrl>();
    // Connected before the first page is added, so the signal of that very first selection is
    // counted.
    QSignalSpy hSpy(hCtrl.get(), &ZTabCtrl::TabPageChange);
    hCtrl->AddTabPage(qint32(Type::Html));
    ASSERT_EQ(hCtrl->TabPages().Count(), 1);
    EXPECT_EQ(hCtrl->SelectedIndex(), 0);
    ASSERT_EQ(hSpy.size(), 1);
    // The second argument of the signal is the newly selected index.
    EXPECT_EQ(hSpy[0][1].toInt(), 0);
    ZTabPage* hPage = hCtrl->TabPages().Item(0);
    EXPECT_EQ(hPage->Title(), QStringLiteral("HTML"));
    EXPECT_EQ(hPage->ImgIndex(), 0);
    EXPECT_EQ(EditorAt(*hCtrl, 0)->BodyType(), Type::Html);
    EXPECT_EQ(EditorAt(*hCtrl, 0)->BorderStyle(), ZMsgEditHome::ZBorderStyle::None);

    struct Case { qint32 nType; const char* szTitle; };
    // Only 4 gives RICH here; 1, 3 and 9 all get the title TEXT, so a number without a title of
    // its own falls back to it and does not fail.
    for (const Case& c : {Case{4, "RICH"}, Case{1, "TEXT"}, Case{3, "TEXT"}, Case{9, "TEXT"}}) {
        hCtrl->AddTabPage(c.nType);
        EXPECT_EQ(hCtrl->SelectedIndex(), hCtrl->TabPages().Count() - 1);
        EXPECT_EQ(hCtrl->TabPages().Item(hCtrl->SelectedIndex())->Title(), QLatin1String(c.szTitle));
    }
}

TEST_F(ComposeTest, ANewPageStartsWithACopyOfTheSelectedPagesRecipients)
{
    auto hCtrl = MakeCompose({Type::Text});
    EditorAt(*hCtrl, 0)->SetSelectedIndexArray({QStringLiteral("a@x"), QStringLiteral("b@x")});
    hCtrl->AddTabPage(qint32(Type::Rich));
    EXPECT_EQ(EditorAt(*hCtrl, 1)->SelectedIndexArray(), (QStringList{QStringLiteral("a@x"), QStringLiteral("b@x")}));
    // Adding a recipient on the new page must leave the first page with two, which shows that the
    // lists are separate copies.
    EditorAt(*hCtrl, 1)->SetSelectedIndexArray(EditorAt(*hCtrl, 1)->SelectedIndexArray() << QStringLiteral("c@x"));
    EXPECT_EQ(EditorAt(*hCtrl, 0)->SelectedIndexArray().size(), 2);
}

TEST_F(ComposeTest, CloseRemovesTheSelectedPageButNeverTheLast)
{
    struct Case { int nPages; int nSelected; int nAfter; };
    // Closing page 1 of three lets old page 2 move into index 1. Closing the last page, index 2,
    // selects index 1 before it. Closing page 0 of two leaves the other at 0, and a single page is
    // not closed at all.
    for (const Case& c : {Case{3, 1, 1}, Case{3, 2, 1}, Case{2, 0, 0}, Case{1, 0, 0}}) {
        auto hCtrl = std::make_unique<ZTabCtrl>();
        hCtrl->SetButton();
        for (int i = 0; i < c.nPages; ++i)
            hCtrl->AddTabPage(qint32(Type::Text));
        hCtrl->resize(500, 300);
        hCtrl->show();
        hCtrl->SetSelectedIndex(c.nSelected);
        QPointer<ZMsgEditHome> hClosed = EditorAt(*hCtrl, c.nSelected);
        // Looked up before the close, because the indexes shift afterwards. It is the following
        // page, or the preceding one if the last is closed.
        ZMsgEditHome* hNext = c.nPages > 1 ? EditorAt(*hCtrl, c.nSelected == c.nPages - 1 ? c.nSelected - 1 : c.nSelected + 1) : nullptr;
        // Created after the setup, so only the signal caused by closing is counted.
        QSignalSpy hSpy(hCtrl.get(), &ZTabCtrl::TabPageChange);
        Release(hCtrl->ButtonClose());
        EXPECT_EQ(hCtrl->TabPages().Count(), std::max(c.nPages - 1, 1));
        EXPECT_EQ(hCtrl->SelectedIndex(), c.nAfter);
        if (c.nPages == 1) {
            // A refused close changes nothing and so must not announce a change.
            EXPECT_EQ(hSpy.size(), 0);
            continue;
        }
        ASSERT_EQ(hSpy.size(), 1);
        EXPECT_EQ(hSpy[0][1].toInt(), c.nAfter);
        EXPECT_EQ(hCtrl->SelectedEditor(), hNext);
        // The editor goes with its page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(hClosed.isNull());
    }
}

TEST_F(ComposeTest, ClearAndForwardedMembersActOnTheSelectedPageOnly)
{
    auto hCtrl = MakeCompose({Type::Text, Type::Text, Type::Rich});
    const QString sFile = MakeFile(QStringLiteral("a/Report.txt"));
    EditorAt(*hCtrl, 0)->SetBody(QStringLiteral("first"));
    EditorAt(*hCtrl, 1)->SetBody(QStringLiteral("hello world"));
    hCtrl->SetSelectedIndex(1);
    // An empty selection at 5 puts the caret right after hello, so the comma lands before the
    // space.
    EditorAt(*hCtrl, 1)->SelectText(5, 0);
    hCtrl->InsertText(QStringLiteral(","));
    EXPECT_EQ(EditorAt(*hCtrl, 1)->GetBody(), QStringLiteral("hello, world"));
    EXPECT_TRUE(hCtrl->AddAttach({sFile}));
    EXPECT_EQ(EditorAt(*hCtrl, 1)->GetAttachFiles(), QStringList{sFile});
    // The same file in another letter case is refused with the duplicate message.
    EXPECT_TRUE(hCtrl->AddAttach({m_hDir.filePath(QStringLiteral("a/REPORT.TXT"))}));
    EXPECT_EQ(EditorAt(*hCtrl, 1)->GetAttachFiles()->size(), 1);
    ASSERT_EQ(m_pDialogs->m_hMessages.size(), 1);
    EXPECT_EQ(m_pDialogs->m_hMessages[0].sText, QStringLiteral("[REPORT.TXT] は、すでに登録されております。"));

    Release(hCtrl->ButtonClear());
    EXPECT_EQ(EditorAt(*hCtrl, 1)->GetBody(), QString());
    // Clearing empties the attachment list along with the text, but only on the selected page.
    EXPECT_FALSE(EditorAt(*hCtrl, 1)->GetAttachFiles().has_value());
    EXPECT_EQ(EditorAt(*hCtrl, 0)->GetBody(), QStringLiteral("first"));

    // A rich page takes RTF; plain text is refused with one error line and changes nothing.
    hCtrl->SetSelectedIndex(2);
    // Expects a complete RTF document; the group with the bold word shows up as its plain text.
    hCtrl->InsertText(QStringLiteral("{\\rtf1 {\\b rich}}"));
    EXPECT_EQ(EditorAt(*hCtrl, 2)->RichBody()->Text(), QStringLiteral("rich"));
    hCtrl->InsertText(QStringLiteral("plain"));
    EXPECT_EQ(EditorAt(*hCtrl, 2)->RichBody()->Text(), QStringLiteral("rich"));
    // Exactly one line for the whole test: the duplicate above went to a dialog and not to the
    // trace.
    EXPECT_EQ(ErrorLines(), QStringList(QStringLiteral("テキストの挿入でエラーが発生しました。File format is not valid.")));
}

TEST_F(ComposeTest, WithoutASelectedPageTheForwardedMembersDoNothing)
{
    ZTabCtrl hCtrl;
    // With no page to take the files the call still returns true, so a caller cannot tell from the
    // result that nothing was attached.
    EXPECT_TRUE(hCtrl.AddAttach({MakeFile(QStringLiteral("b/x.txt"))}));
    hCtrl.InsertText(QStringLiteral("x"));
    hCtrl.ClearText();
    // Pages put in through the collection are not selected.
    auto* hPage = new ZTabPage(QStringLiteral("p"));
    auto* hEditor = new ZMsgEditHome(Type::Text);
    hEditor->SetBody(QStringLiteral("kept"));
    hPage->SetCtrl(hEditor);
    // Adding through the collection bypasses the selection that AddTabPage makes, so the control
    // has a page but no target for forwarded calls.
    hCtrl.TabPages().Add(hPage);
    hCtrl.SetButton();
    EXPECT_TRUE(hCtrl.AddAttach({MakeFile(QStringLiteral("b/y.txt"))}));
    hCtrl.InsertText(QStringLiteral("x"));
    // The clear button goes the same way as ClearText and must also leave the unselected page
    // alone.
    Release(hCtrl.ButtonClear());
    EXPECT_EQ(hEditor->GetBody(), QStringLiteral("kept"));
    EXPECT_FALSE(hEditor->GetAttachFiles().has_value());
}

TEST_F(ComposeTest, ButtonImagesAreTakenOnlyOnceTheButtonsExist)
{
    ZTabCtrl hCtrl;
    const auto hList = ColouredList({Qt::red, Qt::green, Qt::blue, Qt::black});
    // Given too early, the list is dropped and not kept for later: the close button still has no
    // image after SetButton, and the list must be set again.
    hCtrl.SetImageListTabButtons(hList);
    EXPECT_EQ(hCtrl.ImageListTabButtons(), nullptr);
    hCtrl.SetButton();
    EXPECT_EQ(hCtrl.ButtonClose()->toolTip(), QStringLiteral("タブを閉じる"));
    EXPECT_EQ(hCtrl.ButtonClear()->toolTip(), QStringLiteral("テキストクリア"));
    EXPECT_EQ(hCtrl.ButtonClose()->ImgList(), nullptr);
    hCtrl.SetImageListTabButtons(hList);
    // The close button uses image 1 and the clear button image 3, green and black in this list.
    EXPECT_EQ(hCtrl.ButtonClose()->ImgIndex(), 1);
    EXPECT_EQ(hCtrl.ButtonClear()->ImgIndex(), 3);
    EXPECT_EQ(hCtrl.ButtonClose()->grab().toImage().pixelColor(6, 6), QColor(Qt::green));
    EXPECT_EQ(hCtrl.ButtonClear()->grab().toImage().pixelColor(6, 6), QColor(Qt::black));
}

TEST_F(ComposeTest, TabsShowTheImageOfTheirEditorsType)
{
    auto hCtrl = std::make_unique<ZTabCtrl>();
    // Three different colours in the order the pages are added below, so every tab is expected to
    // show the image at its own position.
    hCtrl->SetImageListTab(ColouredList({Qt::red, Qt::green, Qt::blue}));
    for (const Type nType : {Type::Text, Type::Rich, Type::Html})
        hCtrl->AddTabPage(qint32(nType));
    hCtrl->resize(500, 300);
    hCtrl->show();
    const QImage hImage = hCtrl->grab().toImage();
    const QColor aExpected[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i) {
        // The image stands at x + 3 of the tab and T + 3.
        const QRect stTab = hCtrl->TabRects()[i];
        // Adding 8 to the image's corner reaches the middle of the 16 x 16 picture, clear of its
        // edges.
        EXPECT_EQ(hImage.pixelColor(stTab.x() + 3 + 8, stTab.y() + 3 + 8), aExpected[i]) << i;
    }
}

TEST_F(ComposeTest, APageClosedWhileItsAttachmentListAsksKeepsEverythingAlive)
{
    auto hCtrl = MakeCompose({Type::Text, Type::Text});
    const QString sFile = MakeFile(QStringLiteral("c/a.txt"));
    const QString sOther = MakeFile(QStringLiteral("c/b.txt"));
    // Listed now so that offering it again below brings up the duplicate message, during which the
    // page is closed.
    ASSERT_TRUE(hCtrl->AddAttach({sFile}));
    QPointer<ZMsgEditHome> hEditor = hCtrl->SelectedEditor();
    // While the duplicate question is open the page is closed (by the host, say).
    m_pDialogs->m_fnMessage = [&](const ZDialogs::MessageRequest&) {
        // Runs once, since only sFile is already listed, and leaves one of the two pages.
        Release(hCtrl->ButtonClose());
        return QMessageBox::Ok;
    };
    // Adding continues in the closed editor after the message returns, so sOther is still
    // appended. Destroying the editor at once would leave this running call with a dead object.
    EXPECT_TRUE(hCtrl->AddAttach({sFile, sOther}));
    EXPECT_EQ(hCtrl->TabPages().Count(), 1);
    ASSERT_FALSE(hEditor.isNull());
    EXPECT_EQ(hEditor->GetAttachFiles(), (QStringList{sFile, sOther}));
    // Only now may the editor go, after the call that was using it has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(hEditor.isNull());
}

TEST_F(ComposeTest, AnAttachmentThatDisappearsStaysListedAndOthersCanStillBeAdded)
{
    auto hCtrl = MakeCompose({Type::Rich});
    const QString sGone = MakeFile(QStringLiteral("d/gone.txt"));
    const QString sNext = MakeFile(QStringLiteral("d/next.txt"));
    ASSERT_TRUE(hCtrl->AddAttach({sGone}));
    // Gone after it was listed. The next AddAttach meets the missing file when it adds up the
    // sizes and must carry on; only a newly offered file has to exist.
    QFile::remove(sGone);
    EXPECT_TRUE(hCtrl->AddAttach({sNext}));
    EXPECT_EQ(hCtrl->SelectedEditor()->GetAttachFiles(), (QStringList{sGone, sNext}));
    EXPECT_TRUE(ErrorLines().isEmpty());
}

TEST_F(ComposeTest, APasteTooLargeToShowIsRefusedAndLosesNothingTyped)
{
    auto hCtrl = MakeCompose({Type::Text, Type::Rich});
    QByteArray hRtf("{\\rtf1\\ansi ");
    // 50 << 20 is 52428800 bytes, all in one run of text inside the RTF group.
    hRtf += QByteArray(50 << 20, 'b');
    hRtf += '}';
    QString sLines;
    // 16384 lines of 63 characters and a line end make 16384 x 64 = 1048576 characters. None of
    // the lines is long, so this paste has to go through.
    for (int i = 0; i < 1 << 14; ++i)
        sLines += QString(63, u'c') + u'\n';
    // nPage picks the text page (0) or the rich page (1), sMime the single format put on the
    // clipboard.
    struct Case { int nPage; QString sMime; QByteArray hData; bool bRefused; };
    // The second case has only 65537 characters, far less than the accepted last case, and is
    // refused for the length of its one line. Size and line length are therefore separate limits.
    const Case aCases[] = {
        {0, QStringLiteral("text/plain"), QByteArray(50 << 20, 'a'), true},
        {0, QStringLiteral("text/plain"), QByteArray((64 << 10) + 1, 'a'), true}, // one line too long
        {1, QStringLiteral("text/rtf"), hRtf, true},
        {1, QStringLiteral("text/plain"), QByteArray(50 << 20, 'a'), true},
        {0, QStringLiteral("text/plain"), sLines.toLatin1(), false},              // 1 MB in lines
    };
    for (const Case& c : aCases) {
        hCtrl->SetSelectedIndex(c.nPage);
        ZMsgEditHome* hEditor = hCtrl->SelectedEditor();
        // The pages are shared by the cases, so what an earlier case typed or pasted has to go
        // first.
        hEditor->ClearBody();
        QWidget* hBox = c.nPage == 0 ? static_cast<QWidget*>(hEditor->TextBody()) : static_cast<QWidget*>(hEditor->RichBody());
        hBox->setFocus();
        // Typed before the paste so that a refusal can be shown to keep it, and a success to
        // insert behind it.
        QTest::keyClicks(hBox, QStringLiteral("typed "));
        auto* hData = new QMimeData;
        hData->setData(c.sMime, c.hData);
        QApplication::clipboard()->setMimeData(hData);
        m_pDialogs->m_hMessages.clear();
        QTest::keyClick(hBox, Qt::Key_V, Qt::ControlModifier);
        const QString sBody = c.nPage == 0 ? hEditor->GetBody() : hEditor->RichBody()->Text();
        if (c.bRefused) {
            // The size is enough to name the failing case without printing the data itself.
            EXPECT_EQ(sBody, QStringLiteral("typed ")) << c.hData.size();
            ASSERT_EQ(m_pDialogs->m_hMessages.size(), 1);
            EXPECT_TRUE(m_pDialogs->m_hMessages[0].sText.startsWith(QStringLiteral("貼り付けるテキストが大きすぎる")));
        } else {
            // Compared in full, so a paste that was cut short would fail as well.
            EXPECT_EQ(sBody, QStringLiteral("typed ") + sLines);
            EXPECT_TRUE(m_pDialogs->m_hMessages.isEmpty());
        }
    }
    // ComposeTest declares no TearDown of its own, so the pasted data is taken off the shared
    // clipboard here.
    QApplication::clipboard()->clear();
}

} // namespace
