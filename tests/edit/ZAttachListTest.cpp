/*
 * Drives a message editor and its attachment list as live widgets and checks what the list holds,
 * draws, reports and opens. Each test builds an editor with MakeEditor, feeds it files written by
 * MakeFile, and reads the outcome back from recorders: m_pDialogs for messages and save requests,
 * m_hShell for open and explore calls, ErrorLines for the error trace. Dialog answers come from
 * callbacks that must be set before the action that asks. The recorders keep growing during a
 * test, so a test that checks several actions clears them in between.
 */
#include "ZEditFixture.h"

#include "style/ZColorMan.h"
#include "edit/ZAttachList.h"
#include "edit/ZMsgEditHome.h"
#include "edit/ZTextBox.h"
#include "platform/ZPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

namespace {

using Type = ZMsgEditHome::ZMsgEditBodyType;

// What the list asked the desktop to open.
struct ShellCall
{
    QString sVerb;
    QString sPath;
    // The defaulted comparison lets EXPECT_EQ compare whole lists of calls, so their order and
    // number are checked along with verb and path.
    bool operator==(const ShellCall&) const = default;
};

// Adds the shell recorder and clipboard handling to ZEditFixture. Nothing is started on the
// desktop, because the list's shell function is replaced as soon as an editor is made.
class AttachListTest : public ZEditFixture
{
protected:
    // An editor shown at a usual size, whose list reports what it would open.
    std::unique_ptr<ZMsgEditHome> MakeEditor(Type p_nType)
    {
        auto hEdit = std::make_unique<ZMsgEditHome>(p_nType);
        hEdit->resize(400, 300);
        // Item rectangles, grabbed pixels and simulated input depend on a laid-out widget, so the
        // editor is shown before a test gets it.
        hEdit->show();
        // The callback holds a pointer to the fixture, so the editor must not outlive it; the
        // tests keep the editor in a local unique_ptr that ends with the test body.
        hEdit->AttachList()->SetShellExecute(
            [this](const QString& p_sVerb, const QString& p_sPath) { m_hShell.append({p_sVerb, p_sPath}); });
        return hEdit;
    }
    static void PutFilesOnClipboard(const QStringList& p_hPaths)
    {
        QList<QUrl> hUrls;
        for (const QString& sPath : p_hPaths)
            hUrls.append(QUrl::fromLocalFile(sPath));
        // Allocated without a matching delete because QClipboard takes ownership of the data in
        // setMimeData.
        auto* hData = new QMimeData;
        hData->setUrls(hUrls);
        QApplication::clipboard()->setMimeData(hData);
    }
    // Leaves exactly the given rows selected, whatever was selected before; an empty list selects
    // nothing. The rows must exist, since the item pointer is used unchecked.
    static void Select(ZAttachList* p_hList, std::initializer_list<int> p_hRows)
    {
        p_hList->clearSelection();
        for (const int nRow : p_hRows)
            p_hList->item(nRow)->setSelected(true);
    }
    // Returns the texts in the order the messages were asked, so one comparison covers wording,
    // order and count.
    QStringList MessageTexts() const
    {
        QStringList hTexts;
        for (const auto& stRequest : m_pDialogs->m_hMessages)
            hTexts.append(stRequest.sText);
        return hTexts;
    }
    void TearDown() override
    {
        // The clipboard belongs to the whole application, so files left on it would change paste
        // results and menu states in the next test.
        QApplication::clipboard()->clear();
        ZEditFixture::TearDown();
    }

    // Filled by every editor that MakeEditor built in the current test, in call order.
    QList<ShellCall> m_hShell;
};

// The wording says 1MB; the cases of TotalSizeLimit place the limit at 1048576 bytes, with that
// value itself still accepted.
const QString s_sTooLarge = QStringLiteral("添付ファイルの合計は1MBにさせていただいております。");

TEST_F(AttachListTest, TotalSizeLimit)
{
    // hSizes are the files offered in one AddAttach call, nAdded is how many of them end up
    // listed.
    struct Case { std::vector<qint64> hSizes; int nAdded; bool bWarned; };
    // The total is checked file by file: 524288 + 524288 = 1048576 fits, while 524288 + 524289 =
    // 1048577 is one byte too many and keeps only the first file. An empty file adds nothing to
    // the total but is still listed.
    const Case aCases[] = {
        {{600000, 600000}, 1, true},
        {{524288, 524288}, 2, false},
        {{524288, 524289}, 1, true},
        {{1048576}, 1, false},
        {{1048577, 10}, 0, true}, // the stop also drops the paths after it
        {{0, 1048576}, 2, false},
    };
    int nCase = 0;
    for (const Case& c : aCases) {
        m_pDialogs->m_hMessages.clear();
        auto hEdit = MakeEditor(Type::Text);
        QStringList hPaths;
        // The case number goes into the folder name, as in size4/f0.bin, so cases never overwrite
        // each other's files.
        for (std::size_t i = 0; i < c.hSizes.size(); ++i)
            hPaths.append(MakeFile(QStringLiteral("size%1/f%2.bin").arg(nCase).arg(i), c.hSizes[i]));
        // Reaching the limit is not a failure: the call still returns true and the user learns of
        // it through the warning. A missing file, in contrast, makes it return false.
        EXPECT_TRUE(hEdit->AddAttach(hPaths)) << nCase;
        EXPECT_EQ(hEdit->AttachList()->count(), c.nAdded) << nCase;
        EXPECT_EQ(MessageTexts(), c.bWarned ? QStringList(s_sTooLarge) : QStringList()) << nCase;
        if (c.bWarned) {
            EXPECT_EQ(m_pDialogs->m_hMessages.first().sCaption, QStringLiteral("ZelvoMessenger"));
            EXPECT_EQ(m_pDialogs->m_hMessages.first().eIcon, QMessageBox::Warning);
        }
        ++nCase;
    }
    // The size limit is reported by dialog only and must leave no line in the error trace.
    EXPECT_TRUE(ErrorLines().isEmpty());
}

TEST_F(AttachListTest, ItemsAreDrawnWithIconNameAndSelectionColour)
{
    auto hEdit = MakeEditor(Type::TextNoEdit);
    ASSERT_TRUE(hEdit->AddAttach({MakeFile(QStringLiteral("draw/a.txt")), MakeFile(QStringLiteral("draw/longer name.txt"))}));
    ZAttachList* hList = hEdit->AttachList();
    const QRect stFirst = hList->ItemBounds(0);
    const QRect stSecond = hList->ItemBounds(1);
    // Both items get one common size, which leaves empty background to the right of the short name
    // for the pixel check below.
    EXPECT_EQ(stFirst.size(), stSecond.size()); // as wide as the widest
    // A row must hold both the 16 pixel icon and a line of text, so the larger of the two heights
    // wins.
    EXPECT_EQ(stFirst.height(), std::max(16, QFontMetrics(hList->font()).height()));
    Select(hList, {0});
    // Makes row 1 current without selecting it. The colours below then prove that the highlight
    // follows the selection and not the current item.
    hList->setCurrentItem(hList->item(1), QItemSelectionModel::NoUpdate);
    const QImage hImage = hList->viewport()->grab().toImage();
    // Right of the short name: the selection colour, and the list's own colour beside it.
    EXPECT_EQ(hImage.pixel(stFirst.right() - 2, stFirst.center().y()), ZAttachList::SelectedColor().rgb());
    EXPECT_EQ(hImage.pixel(stSecond.right() - 2, stSecond.center().y()), ZColorMan::BaseColor().rgb());
    // The icon covers part of the item's top-left 16 x 16 square.
    bool bIcon = false;
    // One pixel that differs from the base colour is proof enough, and both loops stop there. The
    // unselected item is used because its background is that base colour.
    for (int y = 0; y < 16 && !bIcon; ++y)
        for (int x = 0; x < 16 && !bIcon; ++x)
            bIcon = hImage.pixel(stSecond.left() + x, stSecond.top() + y) != ZColorMan::BaseColor().rgb();
    EXPECT_TRUE(bIcon);
}

TEST_F(AttachListTest, SizesAreReadAgainAtEveryCheck)
{
    auto hEdit = MakeEditor(Type::Text);
    const QString sFirst = MakeFile(QStringLiteral("grow/a.bin"), 1000);
    ASSERT_TRUE(hEdit->AddAttach({sFirst}));
    // Overwrites the listed file. With the size now on disk the next check gets 1048000 + 1000 =
    // 1049000, over the limit; with the size from the time of adding it would get 2000 and accept
    // the new file.
    MakeFile(QStringLiteral("grow/a.bin"), 1048000); // the listed file grew on disk
    EXPECT_TRUE(hEdit->AddAttach({MakeFile(QStringLiteral("grow/b.bin"), 1000)}));
    // The grown file stays in the list; only the newcomer is refused. The getter returns an
    // optional, so this comparison also demands that it holds a value.
    EXPECT_EQ(hEdit->GetAttachFiles(), QStringList(sFirst));
    EXPECT_EQ(MessageTexts(), QStringList(s_sTooLarge));
}

TEST_F(AttachListTest, ToolTipShowsThePathAsItIsWritten)
{
    // A received file may be named like HTML; its tool tip shows the name and loads nothing.
    auto hEdit = MakeEditor(Type::Text);
    // The slash of the closing tag separates folders here, so the markup runs across a folder name
    // and a file name. That is why the whole path is compared.
    const QString sFile = MakeFile(QStringLiteral("tip/<img src='x.png'> & <b>bold</b>.txt"));
    ASSERT_TRUE(hEdit->AddAttach({sFile}));
    // Parses the tip as rich text. The plain text equals the path only if the markup characters
    // were escaped.
    QTextDocument hTip;
    hTip.setHtml(hEdit->AttachList()->item(0)->toolTip());
    EXPECT_EQ(hTip.toPlainText(), sFile);
    // An image in rich text is a fragment with an image format, so walking every fragment of every
    // block finds one even if it has no visible text.
    for (QTextBlock hBlock = hTip.begin(); hBlock.isValid(); hBlock = hBlock.next())
        for (auto it = hBlock.begin(); !it.atEnd(); ++it)
            EXPECT_FALSE(it.fragment().charFormat().isImageFormat());
}

TEST_F(AttachListTest, DuplicatesWithoutRegardToCaseAreSkipped)
{
    auto hEdit = MakeEditor(Type::Text);
    const QString sFirst = MakeFile(QStringLiteral("dup/Report.txt"));
    const QString sOther = MakeFile(QStringLiteral("dup/other.txt"));
    // This path is never created by the test. Where letter case matters on disk no such file
    // exists, so the duplicate check has to come before the check for existence, or AddAttach
    // would return false.
    const QString sUpper = m_hDir.filePath(QStringLiteral("DUP/REPORT.TXT"));
    // A duplicate is skipped and the rest goes on: sOther stands after the first duplicate and is
    // still added.
    EXPECT_TRUE(hEdit->AddAttach({sFirst, sUpper, sOther, sFirst}));
    EXPECT_EQ(hEdit->GetAttachFiles(), (QStringList{sFirst, sOther}));
    // The message shows the name as it was offered, not as it is listed, hence the two spellings
    // for the same entry.
    EXPECT_EQ(MessageTexts(), (QStringList{QStringLiteral("[REPORT.TXT] は、すでに登録されております。"),
                                           QStringLiteral("[Report.txt] は、すでに登録されております。")}));
    EXPECT_EQ(m_pDialogs->m_hMessages.first().eIcon, QMessageBox::Information);
    EXPECT_EQ(m_pDialogs->m_hMessages.first().sCaption, QStringLiteral("ZelvoMessenger"));
}

TEST_F(AttachListTest, MissingFileStopsAddingWithOneTraceLine)
{
    auto hEdit = MakeEditor(Type::Text);
    const QString sFirst = MakeFile(QStringLiteral("miss/a.txt"));
    const QString sMissing = m_hDir.filePath(QStringLiteral("miss/none.txt"));
    const QString sLast = MakeFile(QStringLiteral("miss/c.txt"));
    // Files before the missing one stay listed and those after it are not tried, so sLast exists
    // but does not appear.
    EXPECT_FALSE(hEdit->AddAttach({sFirst, sMissing, sLast}));
    EXPECT_EQ(hEdit->GetAttachFiles(), QStringList(sFirst));
    // Read before the folder is tried below, so that only the line for the missing file is
    // counted.
    EXPECT_EQ(ErrorLines(), QStringList(QStringLiteral("添付ファイルの追加でエラーが発生しました。Could not find file '%1'.").arg(sMissing)));
    // A folder is not a file either.
    EXPECT_FALSE(hEdit->AddAttach({m_hDir.filePath(QStringLiteral("miss"))}));
}

TEST_F(AttachListTest, SetAttachListsTheStoredFolder)
{
    const QString sBase = ZPlatform::UserDataDirectory();
    // The subfolder must not show up among the attachments. MakeFile's Data path below has to lead
    // to this same directory for the test to work.
    QDir().mkpath(sBase + QStringLiteral("/Log/Receive/Attach/200904/20090401/0001/sub"));
    // Written out of name order, while the list is expected as A, b, c.
    for (const char* szName : {"b.txt", "A.txt", "c.bin"})
        MakeFile(QStringLiteral("Data/%1/Log/Receive/Attach/200904/20090401/0001/%2").arg(ZPlatform::LoginName(), QLatin1String(szName)));
    MakeFile(QStringLiteral("Data/%1/Log/Send/Attach/200904/20090401/0002/sent.txt").arg(ZPlatform::LoginName()));

    auto hEdit = MakeEditor(Type::TextNoEdit);
    // Backslashes in the stored path act as folder separators. The second argument picks the
    // branch: 1 reads below Receive, 0 below Send.
    EXPECT_TRUE(hEdit->SetAttach(QStringLiteral("200904\\20090401\\0001"), 1));
    const QString sFolder = sBase + QStringLiteral("/Log/Receive/Attach/200904/20090401/0001/");
    EXPECT_EQ(hEdit->GetAttachFiles(), (QStringList{sFolder + QStringLiteral("A.txt"), sFolder + QStringLiteral("b.txt"),
                                                    sFolder + QStringLiteral("c.bin")}));
    // The item shows the bare file name, while GetAttachFiles gives the full path.
    EXPECT_EQ(hEdit->AttachList()->item(0)->text(), QStringLiteral("A.txt"));
    EXPECT_FALSE(hEdit->AttachList()->ItemIcon(2).isNull());
    EXPECT_GT(hEdit->AttachList()->height(), 0);

    // The folder of a sent message lies under Send; the new content replaces the old.
    EXPECT_TRUE(hEdit->SetAttach(QStringLiteral("200904\\20090401\\0002"), 0));
    EXPECT_EQ(hEdit->AttachList()->count(), 1);

    // An empty path means no attachments: the list is emptied, shrinks to nothing, and the getter
    // gives no value instead of an empty list. This is not traced as an error.
    EXPECT_TRUE(hEdit->SetAttach(QString(), 1));
    EXPECT_FALSE(hEdit->GetAttachFiles().has_value());
    EXPECT_EQ(hEdit->AttachList()->geometry(), QRect(0, 0, 0, 0));
    EXPECT_TRUE(ErrorLines().isEmpty());

    // The first folder does not exist; the second climbs from Attach over Receive and Log to
    // Setting in the user's data directory. Both return true, leave the list empty and write one
    // error line each.
    for (const char* szFolder : {"200904\\20090401\\9999", "..\\..\\..\\Setting"}) {
        EXPECT_TRUE(hEdit->SetAttach(QString::fromUtf8(szFolder), 1));
        EXPECT_EQ(hEdit->AttachList()->count(), 0);
    }
    const QStringList hErrors = ErrorLines();
    ASSERT_EQ(hErrors.size(), 2);
    for (const QString& sLine : hErrors)
        EXPECT_TRUE(sLine.startsWith(QStringLiteral("添付ファイルの設定でエラーが発生しました。"))) << sLine.toStdString();
}

TEST_F(AttachListTest, ReadOnlyListIgnoresDeleteAndPasteButCopies)
{
    auto hEdit = MakeEditor(Type::TextNoEdit);
    const QString sFile = MakeFile(QStringLiteral("ro/a.txt"));
    const QString sOffered = MakeFile(QStringLiteral("ro/b.txt"));
    ASSERT_TRUE(hEdit->AddAttach({sFile}));
    ZAttachList* hList = hEdit->AttachList();
    Select(hList, {0});
    // With a file on offer and a row selected, paste and delete have something to work on, so only
    // the read-only type can be what blocks them.
    PutFilesOnClipboard({sOffered});

    // The keys are tried on the list and on the editor around it, since an editable body accepts
    // them in either place.
    for (QWidget* hTarget : {static_cast<QWidget*>(hList), static_cast<QWidget*>(hEdit.get())}) {
        QTest::keyClick(hTarget, Qt::Key_Delete);
        QTest::keyClick(hTarget, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(hEdit->GetAttachFiles(), QStringList(sFile));
    }
    hList->UpdateMenu();
    // Positions count the separators: 0 open, 1 save as, 2 explore, 3 separator, 4 copy, 5 paste,
    // 6 separator, 7 delete.
    const QList<QAction*> hActions = hList->ContextMenu()->actions();
    EXPECT_FALSE(hActions[5]->isEnabled()); // paste
    EXPECT_FALSE(hActions[7]->isEnabled()); // delete
    EXPECT_TRUE(hActions[4]->isEnabled());  // copy

    // Until now the clipboard held sOffered, so finding sFile there shows that copying really took
    // place.
    QTest::keyClick(hList, Qt::Key_C, Qt::ControlModifier);
    const QList<QUrl> hUrls = QApplication::clipboard()->mimeData()->urls();
    EXPECT_EQ(hUrls, QList<QUrl>{QUrl::fromLocalFile(sFile)});
}

TEST_F(AttachListTest, EditableListDeletesAndPastesByKey)
{
    auto hEdit = MakeEditor(Type::Rich);
    const QStringList hFiles = {MakeFile(QStringLiteral("ed/a.txt")), MakeFile(QStringLiteral("ed/b.txt")),
                                MakeFile(QStringLiteral("ed/c.txt"))};
    ASSERT_TRUE(hEdit->AddAttach(hFiles));
    ZAttachList* hList = hEdit->AttachList();
    const int nListHeight = hList->height();
    // Rows 0 and 2 leave a gap, so a deletion that went by row numbers while they shift would
    // remove the wrong file.
    Select(hList, {0, 2});
    QTest::keyClick(hEdit.get(), Qt::Key_Delete);
    EXPECT_EQ(hEdit->GetAttachFiles(), QStringList(hFiles[1]));

    // Pasted files are appended in clipboard order, c before a, and not sorted.
    PutFilesOnClipboard({hFiles[2], hFiles[0]});
    QTest::keyClick(hList, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(hEdit->GetAttachFiles(), (QStringList{hFiles[1], hFiles[2], hFiles[0]}));
    // Three files are listed again, so the list must be back at the height it had with three.
    EXPECT_EQ(hList->height(), nListHeight);
}

TEST_F(AttachListTest, PastingIntoAnEditableTextBodyAlsoAddsCopiedFiles)
{
    const QString sFile = MakeFile(QStringLiteral("tp/a.txt"));
    for (const Type nType : {Type::Text, Type::Html, Type::TextNoEdit}) {
        auto hEdit = MakeEditor(nType);
        auto* hData = new QMimeData;
        // The clipboard carries files and text at once. A single paste has to put the text into
        // the body and the files into the list, and a read-only body takes neither.
        hData->setUrls({QUrl::fromLocalFile(sFile)});
        hData->setText(QStringLiteral("words"));
        QApplication::clipboard()->setMimeData(hData);
        QTest::keyClick(hEdit->TextBody(), Qt::Key_V, Qt::ControlModifier);
        const bool bEdit = nType != Type::TextNoEdit;
        // Both branches need a common type, hence the explicit optional beside nullopt.
        EXPECT_EQ(hEdit->GetAttachFiles(), bEdit ? std::optional<QStringList>(QStringList(sFile)) : std::nullopt);
        EXPECT_EQ(hEdit->GetBody(), bEdit ? QStringLiteral("words") : QString());
    }
}

TEST_F(AttachListTest, MenuEnablingFollowsSelectionAndClipboard)
{
    auto hEdit = MakeEditor(Type::Text);
    const QStringList hFiles = {MakeFile(QStringLiteral("m/a.txt")), MakeFile(QStringLiteral("m/b.txt"))};
    ASSERT_TRUE(hEdit->AddAttach(hFiles));
    ZAttachList* hList = hEdit->AttachList();
    QStringList hTexts;
    // Separators are recorded as a dash so that the positions used by Enabled are checked too.
    for (QAction* hAction : hList->ContextMenu()->actions())
        hTexts.append(hAction->isSeparator() ? QStringLiteral("-") : hAction->text());
    EXPECT_EQ(hTexts, (QStringList{QStringLiteral("開く(&O)"), QStringLiteral("別名で保存(&S)"), QStringLiteral("エクスプローラを開く(&E)"),
                                   QStringLiteral("-"), QStringLiteral("コピー(&C)"), QStringLiteral("貼り付け(&P)"),
                                   QStringLiteral("-"), QStringLiteral("削除(&D)")}));

    // Enabled states of open, save as, explore, copy, paste, delete.
    const auto Enabled = [&] {
        // The states are refreshed only on request here, so UpdateMenu has to run before they are
        // read.
        hList->UpdateMenu();
        const QList<QAction*> a = hList->ContextMenu()->actions();
        return std::vector<bool>{a[0]->isEnabled(), a[1]->isEnabled(), a[2]->isEnabled(),
                                 a[4]->isEnabled(), a[5]->isEnabled(), a[7]->isEnabled()};
    };
    QApplication::clipboard()->clear();
    Select(hList, {});
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, false, false}));
    Select(hList, {1});
    // With one file selected everything but paste is enabled, because the clipboard is empty.
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true, false, true}));
    Select(hList, {0, 1});
    PutFilesOnClipboard({hFiles[0]});
    // Save as and explore need a single file and go off with two selected; open, copy and delete
    // take several.
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, true, true, true}));
}

TEST_F(AttachListTest, SaveAsCopiesUnlessItIsTheSameFile)
{
    auto hEdit = MakeEditor(Type::TextNoEdit);
    const QString sSource = MakeFile(QStringLiteral("save/Source.txt"), 123);
    ASSERT_TRUE(hEdit->AddAttach({sSource}));
    ZAttachList* hList = hEdit->AttachList();
    Select(hList, {0});

    QString sChosen;
    // The callback reads sChosen by reference, so each later assignment changes the answer without
    // setting the callback again.
    m_pDialogs->m_fnSave = [&](const ZDialogs::SaveRequest&) { return sChosen; };
    // Cancelled, and the file's own path in another case: nothing happens.
    for (const QString& sPath : {QString(), sSource.toUpper()}) {
        sChosen = sPath;
        hList->SaveSelectedAs();
    }
    // toUpper changes the folders as well as the name. An attempted copy would leave a file at
    // that path or report a failure, and this check and the next rule out both.
    EXPECT_FALSE(QFileInfo::exists(sSource.toUpper()));
    EXPECT_TRUE(m_pDialogs->m_hMessages.isEmpty());
    ASSERT_EQ(m_pDialogs->m_hSaves.size(), 2);
    EXPECT_EQ(m_pDialogs->m_hSaves.first().sSuggestedPath, sSource);

    // A new place, also over an existing file.
    sChosen = MakeFile(QStringLiteral("save/target.txt"), 5);
    hList->SaveSelectedAs();
    // The target had 5 bytes and now has the 123 of the source, so it was replaced.
    EXPECT_EQ(QFileInfo(sChosen).size(), 123);

    // A place that cannot be written tells the user.
    sChosen = m_hDir.filePath(QStringLiteral("nowhere/dir/copy.txt"));
    // The folders of this path do not exist, and saving does not create them.
    hList->SaveSelectedAs();
    ASSERT_EQ(m_pDialogs->m_hMessages.size(), 1);
    EXPECT_TRUE(m_pDialogs->m_hMessages.first().sText.startsWith(QStringLiteral("保存に失敗しました。")));
    // Longer than the fixed sentence, so some reason must follow it.
    EXPECT_GT(m_pDialogs->m_hMessages.first().sText.size(), QStringLiteral("保存に失敗しました。").size());
    EXPECT_EQ(m_pDialogs->m_hMessages.first().eIcon, QMessageBox::Warning);
    EXPECT_EQ(m_pDialogs->m_hMessages.first().sCaption, QStringLiteral("ZelvoMessenger"));
}

TEST_F(AttachListTest, OpeningAsksFirst)
{
    auto hEdit = MakeEditor(Type::TextNoEdit);
    const QStringList hFiles = {MakeFile(QStringLiteral("open/a.txt")), MakeFile(QStringLiteral("open/b.txt"))};
    ASSERT_TRUE(hEdit->AddAttach(hFiles));
    ZAttachList* hList = hEdit->AttachList();
    const QString sFolder = m_hDir.filePath(QStringLiteral("open"));

    // Double-click: Yes opens the file, No its folder, Cancel nothing.
    struct Case { QMessageBox::StandardButton eAnswer; QList<ShellCall> hCalls; };
    // hFiles[1] is expected because the double-click lands on row 1; the explore call gets the
    // folder, not the file.
    const Case aCases[] = {
        {QMessageBox::Yes, {{QStringLiteral("open"), hFiles[1]}}},
        {QMessageBox::No, {{QStringLiteral("explore"), sFolder}}},
        {QMessageBox::Cancel, {}},
    };
    for (const Case& c : aCases) {
        m_hShell.clear();
        m_pDialogs->m_fnMessage = [&](const ZDialogs::MessageRequest&) { return c.eAnswer; };
        // visualItemRect gives viewport coordinates, so the double-click must go to the viewport
        // and not to the list itself.
        const QPoint ptItem = hList->visualItemRect(hList->item(1)).center();
        QTest::mouseDClick(hList->viewport(), Qt::LeftButton, {}, ptItem);
        EXPECT_EQ(m_hShell, c.hCalls);
    }
    // A reference into the recorded list, valid only until the list is cleared for the menu part
    // below.
    const ZDialogs::MessageRequest& stAsked = m_pDialogs->m_hMessages.first();
    EXPECT_EQ(stAsked.sText, QStringLiteral("添付ファイルにはウィルスが含まれてる場合があります。\r\nそれでも開きますか？\r\n\r\n"
                                            "いいえを選ぶとエクスプローラで開きます。"));
    EXPECT_EQ(stAsked.sCaption, QStringLiteral("Zelvo Messenger"));
    EXPECT_EQ(stAsked.eButtons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // With No as the default, a hasty Enter shows the folder and does not open the file.
    EXPECT_EQ(stAsked.eDefault, QMessageBox::No);
    EXPECT_EQ(stAsked.eIcon, QMessageBox::Question);

    // The menu's open: No does nothing, Yes opens every selected file.
    Select(hList, {0, 1});
    m_pDialogs->m_hMessages.clear();
    m_hShell.clear();
    m_pDialogs->m_fnMessage = [](const ZDialogs::MessageRequest&) { return QMessageBox::No; };
    hList->OpenSelected();
    EXPECT_TRUE(m_hShell.isEmpty());
    m_pDialogs->m_fnMessage = [](const ZDialogs::MessageRequest&) { return QMessageBox::Yes; };
    hList->OpenSelected();
    EXPECT_EQ(m_hShell, (QList<ShellCall>{{QStringLiteral("open"), hFiles[0]}, {QStringLiteral("open"), hFiles[1]}}));
    // The menu question offers no Cancel and its text leaves out the sentence about Explorer,
    // because No has no second meaning there.
    EXPECT_EQ(m_pDialogs->m_hMessages.first().eButtons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(m_pDialogs->m_hMessages.first().sText,
              QStringLiteral("添付ファイルにはウィルスが含まれてる場合があります。\r\nそれでも開きますか？"));

    m_hShell.clear();
    Select(hList, {0});
    hList->ExploreSelected();
    EXPECT_EQ(m_hShell, (QList<ShellCall>{{QStringLiteral("explore"), sFolder}}));
}

} // namespace
