/*
 * Drives the message viewer window over logs written to disk by the tests and checks the tree, the
 * list, the editors, the search and the trace. A typical test stores messages, selects a tree node
 * by its folder path, selects a row and looks at the editor shown. Storing comes before the first
 * call of Viewer() where the tree has to show the folder, because a tree already built does not
 * follow the disk. The list runs from newest to oldest, so the message stored last is row 0.
 * Expected rows and text positions below depend on that order.
 */
#include "ZViewerFixture.h"

#include "edit/ZMsgEditHome.h"
#include "edit/ZRichTextBox.h"
#include "edit/ZTextBox.h"
#include "viewer/ZLogListModel.h"
#include "viewer/ZLogTreeDelegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <limits>

namespace {

// Wraps the text in a minimal RTF document with a line end behind it. Nothing is escaped, so a
// brace or backslash in p_szText would be read as RTF.
QString Rtf(const char* p_szText)
{
    return QStringLiteral("{\\rtf1\\ansi ") + QString::fromUtf8(p_szText) + QStringLiteral("}\r\n");
}

// Text of the box that a search without a hit opens.
const QString s_sNoHit = QStringLiteral("ヒットしませんです。");

} // namespace

TEST_F(ViewerTest, InstanceIsOneWindowAndAClosedOneIsReplacedByAFreshOne)
{
    StoreBodies({QStringLiteral("a\r\n")});
    ZMsgViewer* hFirst = ZMsgViewer::Instance();
    EXPECT_EQ(ZMsgViewer::Instance(), hFirst);
    // Becomes null when the window is destroyed, so the end of hFirst can be checked without
    // touching the dead object.
    const QPointer<ZMsgViewer> hWatch(hFirst);
    hFirst->show();
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    ASSERT_EQ(hFirst->ListedRecords()->size(), 1);
    hFirst->close();
    // Asked for while the closed window still awaits its deferred deletion, so the new one cannot
    // get the same address and the comparison below means something.
    ZMsgViewer* hSecond = ZMsgViewer::Instance();
    m_hViewer = hSecond;
    EXPECT_NE(hSecond, hFirst);
    // No event loop runs here, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(hWatch.isNull()); // closing destroyed it
    // A fresh tree and an empty list.
    EXPECT_NE(hSecond->FindNode(ReceiveMonth(QStringLiteral("Red"))), nullptr);
    // No value means that no list was loaded, which differs from a loaded list with zero records.
    EXPECT_FALSE(hSecond->ListedRecords().has_value());
}

TEST_F(ViewerTest, LayoutAtCreation)
{
    ZMsgViewer& hViewer = Viewer();
    hViewer.show();
    EXPECT_EQ(hViewer.windowTitle(), QStringLiteral("メッセージびゅーあー"));
    EXPECT_EQ(hViewer.size(), QSize(632, 453));
    EXPECT_FALSE(hViewer.windowIcon().isNull());
    EXPECT_EQ(hViewer.Tree()->width(), 160);
    EXPECT_EQ(hViewer.List()->height(), 132);

    EXPECT_EQ(hViewer.RefreshButton()->toolTip(), QStringLiteral("更新"));
    EXPECT_EQ(hViewer.NextButton()->toolTip(), QStringLiteral("検索(次へ) F3"));
    EXPECT_EQ(hViewer.PreviousButton()->toolTip(), QStringLiteral("検索(前へ) Shift+F3"));
    for (QToolButton* hButton : {hViewer.RefreshButton(), hViewer.NextButton(), hViewer.PreviousButton()}) {
        EXPECT_EQ(hButton->size(), QSize(23, 22));
        EXPECT_TRUE(hButton->text().isEmpty() || hButton->toolButtonStyle() == Qt::ToolButtonIconOnly);
        EXPECT_FALSE(hButton->icon().isNull());
    }
    EXPECT_EQ(hViewer.SearchBox()->size(), QSize(150, 25));
    EXPECT_TRUE(hViewer.SearchBox()->isEditable());

    // The fixed nodes, in order, with their keys.
    QTreeWidgetItem* hRoot = hViewer.Tree()->topLevelItem(0);
    // topLevelItem(0) gives null on an empty tree; the assertion stops the test before hRoot is
    // used.
    ASSERT_EQ(hViewer.Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(hRoot->text(0), QStringLiteral("送受信ログ"));
    ASSERT_EQ(hRoot->childCount(), 2);
    EXPECT_EQ(hRoot->child(0)->text(0), QStringLiteral("受信"));
    EXPECT_EQ(hRoot->child(1)->text(0), QStringLiteral("送信"));
    // The fixed nodes are looked up by these names, folder nodes by their path, as ReceiveMonth
    // returns it.
    EXPECT_EQ(hViewer.FindNode(QStringLiteral("m_hTreeNodeRoot")), hRoot);
    EXPECT_EQ(hViewer.FindNode(QStringLiteral("m_hNodeReceive")), hRoot->child(0));
    EXPECT_EQ(hViewer.FindNode(QStringLiteral("m_hNodeSend")), hRoot->child(1));

    const QStringList hColumns = {QStringLiteral("日付"), QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("IP")};
    const int hWidths[] = {140, 80, 120, 100};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hViewer.List()->model()->headerData(i, Qt::Horizontal).toString(), hColumns[i]);
        EXPECT_EQ(hViewer.List()->columnWidth(i), hWidths[i]);
    }
    // The text editor stands in the pane at its full size; none is remembered yet.
    EXPECT_TRUE(hViewer.TextEditor()->isVisible());
    EXPECT_EQ(hViewer.TextEditor()->size(), hViewer.MessagePane()->viewport()->size());
    EXPECT_FALSE(hViewer.RichEditor()->isVisible());
    // The editor is visible but belongs to no message yet, so the body type is -1 and the first
    // message shown counts as a change of type.
    EXPECT_EQ(hViewer.ShownEditor(), nullptr);
    EXPECT_EQ(hViewer.ShownBodyType(), -1);
    for (ZMsgEditHome* hEdit : {hViewer.TextEditor(), hViewer.RichEditor(), hViewer.HtmlEditor()})
        EXPECT_EQ(hEdit->BorderStyle(), ZMsgEditHome::ZBorderStyle::FixedSingle);
}

TEST_F(ViewerTest, ThreeRecordsListNewestFirstWithTheirAddresses)
{
    // The lowest byte is the first part of the address: 167880896 is 0x0A01A8C0, read as C0, A8,
    // 01, 0A, which gives 192.168.1.10. Zero stands for no address and shows as an empty cell.
    const qint64 hAddresses[] = {0, 167880896, 0x0100007F};
    for (int i = 0; i < 3; ++i) {
        Message stMessage;
        stMessage.sDate = QStringLiteral("2009/04/0%1").arg(i + 1);
        stMessage.nAddress = hAddresses[i];
        Store(stMessage);
    }
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    ASSERT_EQ(Viewer().List()->model()->rowCount(), 3);
    const char* hExpected[][4] = {{"2009/04/03", "Red", "me", "127.0.0.1"},
                                  {"2009/04/02", "Red", "me", "192.168.1.10"},
                                  {"2009/04/01", "Red", "me", ""}};
    for (int nRow = 0; nRow < 3; ++nRow) {
        for (int nColumn = 0; nColumn < 4; ++nColumn)
            EXPECT_EQ(Cell(nRow, nColumn), QString::fromUtf8(hExpected[nRow][nColumn])) << nRow << "," << nColumn;
        // The records stand in the same order as the rows, so a row number is an index into both.
        EXPECT_EQ(Viewer().ListedRecords()->at(nRow).m_sDate, QString::fromUtf8(hExpected[nRow][0]));
    }
    EXPECT_EQ(ZLogListModel::IpText(167880896), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(ZLogListModel::IpText(0), QString());
}

TEST_F(ViewerTest, TreeShowsSendersWithMonthsAndTheSentMonths)
{
    Message stRed;
    Store(stRed);
    Message stBlue;
    stBlue.sFrom = QStringLiteral("Blue");
    Store(stBlue);
    Message stSent;
    // 0 marks a sent message; it is filed by month directly under the send node, without a level
    // for the sender.
    stSent.nSendRecv = 0;
    Store(stSent);
    // A folder that is not a month is shown as it is, and lists nothing.
    QDir().mkpath(UserPath(QStringLiteral("Root/Send/notes")));

    QTreeWidgetItem* hReceive = Viewer().FindNode(ZMsgViewer::ReceiveKey);
    // Red was stored first but Blue comes first: the order is by name, not by time of storing.
    ASSERT_EQ(hReceive->childCount(), 2);
    EXPECT_EQ(hReceive->child(0)->text(0), QStringLiteral("Blue"));
    EXPECT_EQ(hReceive->child(1)->text(0), QStringLiteral("Red"));
    ASSERT_EQ(hReceive->child(1)->childCount(), 1);
    EXPECT_EQ(hReceive->child(1)->child(0)->text(0), Month());
    EXPECT_TRUE(hReceive->child(1)->isExpanded());
    QTreeWidgetItem* hSend = Viewer().FindNode(ZMsgViewer::SendKey);
    ASSERT_EQ(hSend->childCount(), 2);
    EXPECT_EQ(hSend->child(0)->text(0), Month());
    EXPECT_EQ(hSend->child(1)->text(0), QStringLiteral("notes"));

    SelectNode(SendMonth());
    EXPECT_EQ(Viewer().List()->model()->rowCount(), 1);
    SelectNode(UserPath(QStringLiteral("Root/Send/notes")));
    EXPECT_EQ(Viewer().List()->model()->rowCount(), 0);
    // Beyond showing zero rows, the viewer must report that no list is loaded, as the folder has
    // no index.
    EXPECT_FALSE(Viewer().ListedRecords().has_value());
    // A sender's own folder holds months but no index.
    SelectNode(UserPath(QStringLiteral("Root/Receive/Red")));
    EXPECT_EQ(Viewer().List()->model()->rowCount(), 0);
    // The fixed nodes read no file at all.
    m_hTrace.Clear();
    SelectNode(ZMsgViewer::ReceiveKey);
    EXPECT_EQ(Viewer().List()->model()->rowCount(), 0);
    // The trace shows what the row count cannot: ReloadList ran, yet LoadIndex was never entered
    // for a fixed node.
    EXPECT_FALSE(m_hTrace.Lines("DBG").contains(QStringLiteral("ZSendRecvManager::LoadIndex start")));
    EXPECT_TRUE(m_hTrace.Lines("DBG").contains(QStringLiteral("ZMsgViewer::ReloadList start")));
}

TEST_F(ViewerTest, RefreshWithoutASelectionChangesNothing)
{
    Store({});
    // Builds the tree now, before Blue exists on disk.
    Viewer();
    Message stBlue;
    stBlue.sFrom = QStringLiteral("Blue");
    Store(stBlue);
    Viewer().RefreshButton()->click();
    // Blue's folder is on disk by now, so finding no node shows that the click did not rebuild the
    // tree.
    EXPECT_EQ(Viewer().FindNode(ReceiveMonth(QStringLiteral("Blue"))), nullptr);
}

TEST_F(ViewerTest, RefreshSelectsTheSameFolderAgainAndShowsWhatWasAppended)
{
    StoreBodies({QStringLiteral("one\r\n"), QStringLiteral("two\r\n")});
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    ASSERT_EQ(Viewer().List()->model()->rowCount(), 2);
    Message stNew;
    stNew.sDate = QStringLiteral("newest");
    Store(stNew);
    Message stBlue;
    stBlue.sFrom = QStringLiteral("Blue");
    Store(stBlue);

    Viewer().RefreshButton()->click();
    // Fetched after the click, because the refresh rebuilds the tree and items from before it must
    // not be used again.
    QTreeWidgetItem* hSelected = Viewer().Tree()->currentItem();
    ASSERT_NE(hSelected, nullptr);
    EXPECT_TRUE(hSelected->isSelected());
    EXPECT_EQ(hSelected, Viewer().FindNode(ReceiveMonth(QStringLiteral("Red"))));
    EXPECT_NE(Viewer().FindNode(ReceiveMonth(QStringLiteral("Blue"))), nullptr);
    EXPECT_EQ(Viewer().List()->model()->rowCount(), 3);
    // The date column shows the text as stored, so a word can mark the record; appended last, it
    // is row 0.
    EXPECT_EQ(Cell(0, 0), QStringLiteral("newest"));

    // A selected folder that is gone leaves no list behind.
    QDir(ReceiveMonth(QStringLiteral("Red"))).removeRecursively();
    // The selected path no longer exists, so there is no node to select again, and the three rows
    // shown before must go too.
    Viewer().RefreshButton()->click();
    EXPECT_FALSE(Viewer().ListedRecords().has_value());
    EXPECT_EQ(Viewer().List()->model()->rowCount(), 0);
}

TEST_F(ViewerTest, ShowsTheMessageAtItsBalloonSizeAndSwapsEditorsOnlyOnAChangeOfType)
{
    Message stText;
    stText.sBody = QStringLiteral("plain\r\n");
    Message stRich = stText;
    // Type 4 is an RTF body and goes to the rich editor; the messages that keep the default type
    // go to the text editor.
    stRich.nBodyType = 4;
    stRich.sBody = Rtf("rich");
    stRich.nWidth = 350;
    stRich.nHeight = 250;
    Message stOther = stText;
    // A type for which the viewer has no editor.
    stOther.nBodyType = 7;
    Message stNoSize = stText;
    stNoSize.nWidth = 0;
    stNoSize.nHeight = 0;
    Message stHuge = stText;
    // Too large in one direction and negative in the other, so both bounds are tried with one
    // record.
    stHuge.nWidth = std::numeric_limits<qint32>::max();
    stHuge.nHeight = -5;
    // Newest first: rows 0 .. 5 are huge, no size, other, text, rich, text.
    for (const Message& stMessage : {stText, stRich, stText, stOther, stNoSize, stHuge})
        Store(stMessage);
    ZMsgViewer& hViewer = Viewer();
    hViewer.show();
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    // Taken before a message is shown, since a large one can bring scroll bars that shrink the
    // viewport.
    const QSize stPane = hViewer.MessagePane()->viewport()->size();

    SelectRow(5);
    ZMsgEditHome* hText = hViewer.ShownEditor();
    ASSERT_EQ(hText, hViewer.TextEditor());
    // stText sets no size, so this is the default of Message.
    EXPECT_EQ(hText->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(hText->HeaderText(), QStringLiteral("From: Red\r\nTo: me"));
    EXPECT_EQ(hText->GetBody(), QStringLiteral("plain\r\n\r\n")); // the store ends every body with a line end

    SelectRow(4);
    ASSERT_EQ(hViewer.ShownEditor(), hViewer.RichEditor());
    EXPECT_EQ(hViewer.ShownBodyType(), 4);
    EXPECT_TRUE(hViewer.RichEditor()->isVisible());
    EXPECT_FALSE(hViewer.TextEditor()->isVisible());
    EXPECT_EQ(hViewer.RichEditor()->geometry(), QRect(0, 0, 350, 250));
    EXPECT_EQ(hViewer.RichEditor()->RichBody()->Text(), QStringLiteral("rich"));

    SelectRow(3);
    // Back from rich to text: the editor changes and the rich one must be hidden, not merely
    // covered.
    EXPECT_EQ(hViewer.ShownEditor(), hViewer.TextEditor());
    EXPECT_FALSE(hViewer.RichEditor()->isVisible());
    // Another message of the same type keeps the editor that stands in the pane.
    SelectRow(5);
    EXPECT_EQ(hViewer.ShownEditor(), hViewer.TextEditor());
    EXPECT_TRUE(hViewer.TextEditor()->isVisible());

    // A body type without an editor empties the pane and is not remembered.
    SelectRow(2);
    EXPECT_EQ(hViewer.ShownEditor(), nullptr);
    EXPECT_EQ(hViewer.ShownBodyType(), -1);
    EXPECT_FALSE(hViewer.TextEditor()->isVisible());
    SelectRow(1);
    // The type was reset to -1 on the row before, so text counts as a change and the editor
    // returns. Had the old type been remembered, the pane would stay empty.
    EXPECT_EQ(hViewer.ShownEditor(), hViewer.TextEditor());
    EXPECT_TRUE(hViewer.TextEditor()->isVisible());
    // Without a stored size the message takes the pane's size; an absurd one is kept in bounds.
    EXPECT_EQ(hViewer.TextEditor()->size(), stPane);
    SelectRow(0);
    // The width is cut to the maximum; the height of -5 counts as no stored size and becomes that
    // of the pane.
    EXPECT_EQ(hViewer.TextEditor()->size(), QSize(ZMsgViewer::m_nMaxPaneSize, stPane.height()));
    EXPECT_EQ(hViewer.MessagePane()->widget()->size(), hViewer.TextEditor()->size());
    // The pane scrolls over a message larger than itself.
    QCoreApplication::processEvents();
    // The range of the scroll bar is the content width less the visible width. It is read after
    // processEvents, which lets the scroll area lay itself out.
    EXPECT_EQ(hViewer.MessagePane()->horizontalScrollBar()->maximum(),
              ZMsgViewer::m_nMaxPaneSize - hViewer.MessagePane()->viewport()->width());
}

TEST_F(ViewerTest, AttachmentsOfAReceivedMessageAreListed)
{
    Message stMessage;
    ZSendRecvIndex hIndex;
    hIndex.m_sFrom = QStringLiteral("Red");
    hIndex.m_nBodyType = 1;
    hIndex.m_nSendRecv = 1;
    // Fills the offset, size and file name in hIndex, which later locate the body.
    ASSERT_TRUE(ZSendRecvManager::SaveData(QStringLiteral("H: 1\r\n"), QStringLiteral("see attached\r\n"), hIndex.m_nFileOffset,
                                           hIndex.m_nFileSize, hIndex.m_sFileName, 1));
    ASSERT_TRUE(ZSendRecvManager::SaveAttachForReceiveLog({QByteArray("x")}, {QStringLiteral("plan.txt")}, hIndex.m_sAttachDir));
    // Has to come last: it writes the record, which needs the values the two calls above put into
    // hIndex.
    ASSERT_TRUE(ZSendRecvManager::AppendIndex(hIndex, {}, {}));
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    SelectRow(0);
    const std::optional<QStringList> hFiles = Viewer().TextEditor()->GetAttachFiles();
    ASSERT_TRUE(hFiles.has_value());
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(hFiles->size(), 1);
    EXPECT_TRUE(hFiles->first().endsWith(QStringLiteral("/plan.txt")));
}

// The rows a search selects from a starting row (-1: none), one search after the other.
struct WalkCase
{
    const char* szName;
    int nStartRow;
    // 0 searches forwards, 1 backwards.
    qint32 nMode;
    QList<int> hSelected;
};

// Checks the order in which rows are visited. Forwards from row 1 the search passes row 2 and
// stops at 3; the next one passes 4 and 0 and stops at 1 again. Backwards from row 1 it passes 0
// and 4 and stops at 3.
TEST_F(ViewerTest, SearchWalksTheRowsWithWrapAround)
{
    // Rows 0 .. 4, newest first; "word" is in rows 1 and 3.
    StoreBodies({QStringLiteral("e\r\n"), QStringLiteral("d word\r\n"), QStringLiteral("c\r\n"), QStringLiteral("b word\r\n"),
                 QStringLiteral("a\r\n")});
    const WalkCase hCases[] = {
        {"forwards from none: row 0, then 1", -1, 0, {1, 3, 1}},
        {"backwards from none: row 0, then the last row, then down", -1, 1, {3, 1, 3}},
        {"forwards from the first row", 0, 0, {1, 3, 1}},
        {"backwards from the fourth row", 3, 1, {1, 3}},
    };
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    Viewer().SearchBox()->setEditText(QStringLiteral("word"));
    for (const WalkCase& stCase : hCases) {
        // One viewer serves all cases, so the row left selected by the previous case must go; with
        // a start row of -1 it stays that way.
        Viewer().List()->clearSelection();
        if (stCase.nStartRow >= 0)
            SelectRow(stCase.nStartRow);
        // Each search continues from the row the one before it selected, so the expected rows form
        // a sequence.
        for (const int nRow : stCase.hSelected) {
            Viewer().Search(stCase.nMode);
            EXPECT_EQ(SelectedRows(), QList<int>{nRow}) << stCase.szName;
            EXPECT_EQ(Viewer().TextEditor()->TextBody()->SelectedText(), QStringLiteral("word")) << stCase.szName;
        }
    }
    // Wrapping around is not a miss: no box may have been opened.
    EXPECT_EQ(Messages(), 0);
}

// Checks that a search uses up the occurrences within a message before it moves to another row,
// and that positions count a line end as two characters.
TEST_F(ViewerTest, SecondThenFourthRowWithTheEditorSearchBetween)
{
    // Row 1 holds the word twice, after line ends that count two each in the stored body.
    StoreBodies({QStringLiteral("e\r\n"), QStringLiteral("line\r\nline\r\nkey\r\n"), QStringLiteral("c\r\n"),
                 QStringLiteral("x\r\nkey\r\nkey\r\n"), QStringLiteral("a\r\n")});
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    SelectRow(0);
    Viewer().SearchBox()->setEditText(QStringLiteral("key"));
    ZTextBox* hBox = Viewer().TextEditor()->TextBody();

    Viewer().Search(0);
    EXPECT_EQ(SelectedRows(), QList<int>{1});
    // "x" and its line end take positions 0 to 2, so the first key starts at 3. Counted as one
    // character, the line end would give 2.
    EXPECT_EQ(hBox->SelectionStart(), 3);
    EXPECT_EQ(hBox->SelectedText(), QStringLiteral("key"));
    Viewer().Search(0); // within the message
    EXPECT_EQ(SelectedRows(), QList<int>{1});
    // The first key takes 3 to 5 and its line end 6 and 7.
    EXPECT_EQ(hBox->SelectionStart(), 8);
    EXPECT_EQ(hBox->SelectedText(), QStringLiteral("key"));
    Viewer().Search(0);
    EXPECT_EQ(SelectedRows(), QList<int>{3});
    // Twice "line" with its line end is 2 x 6 = 12. Row 2 was passed, as it holds no key.
    EXPECT_EQ(hBox->SelectionStart(), 12);
    EXPECT_EQ(hBox->SelectedText(), QStringLiteral("key"));
    // Backwards the last occurrence of the row before.
    Viewer().Search(1);
    // Row 3 has no earlier key, so the search goes up past row 2 and enters row 1 from its end, at
    // 8 and not at 3.
    EXPECT_EQ(SelectedRows(), QList<int>{1});
    EXPECT_EQ(hBox->SelectionStart(), 8);
}

TEST_F(ViewerTest, ASingleRowWrapsToTheBeginningOfItsOwnMessage)
{
    StoreBodies({QStringLiteral("ab\r\nfind\r\nfind\r\n")});
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    SelectRow(0);
    Viewer().SearchBox()->setEditText(QStringLiteral("find"));
    ZTextBox* hBox = Viewer().TextEditor()->TextBody();
    // "ab" and its line end take 4 characters, so the first find is at 4 and the second at 4 + 6 =
    // 10. The third search has no other row to go to and starts again at 4.
    for (const int nStart : {4, 10, 4, 10}) {
        Viewer().Search(0);
        EXPECT_EQ(SelectedRows(), QList<int>{0});
        EXPECT_EQ(hBox->SelectionStart(), nStart);
        EXPECT_EQ(hBox->SelectedText(), QStringLiteral("find"));
    }
}

// Which search texts find which body, by body type.
struct CaseRule
{
    qint32 nBodyType;
    const char* szBody;
    const char* szText;
    bool bFound;
};

// An RTF body is found whatever the case, a body of type 1 only in the same case. Types 0 and 7
// give no hit although the text matches exactly.
TEST_F(ViewerTest, CaseRulesByBodyTypeAndHtmlIsNeverFound)
{
    const CaseRule hRules[] = {
        {4, "{\\rtf1\\ansi ABC}\r\n", "abc", true},
        {1, "ABC\r\n", "abc", false},
        {1, "ABC\r\n", "ABC", true},
        {0, "<p>abc</p>\r\n", "abc", false},
        {7, "abc\r\n", "abc", false},
    };
    for (const CaseRule& stRule : hRules) {
        // Leaves one record per rule, so a hit can only be row 0 and an earlier body cannot be
        // found by mistake.
        QDir(UserPath(QStringLiteral("Root"))).removeRecursively();
        StoreBodies({QString::fromUtf8(stRule.szBody)}, stRule.nBodyType);
        // The viewer lives through all rules and its tree still describes the folders just
        // removed.
        Viewer().ReloadTree();
        SelectNode(ReceiveMonth(QStringLiteral("Red")));
        Viewer().SearchBox()->setEditText(QString::fromUtf8(stRule.szText));
        // The count keeps growing over the rules, so each is measured against its own start.
        const int nBefore = Messages();
        Viewer().Search(0);
        EXPECT_EQ(SelectedRows(), stRule.bFound ? QList<int>{0} : QList<int>{}) << stRule.szBody;
        EXPECT_EQ(Messages(), nBefore + (stRule.bFound ? 0 : 1)) << stRule.szBody;
        if (stRule.bFound && stRule.nBodyType == 4) {
            // The selection shows the text as the body has it, not as it was typed in the search
            // box.
            EXPECT_EQ(Viewer().RichEditor()->RichBody()->SelectedText(), QStringLiteral("ABC"));
        }
    }
    // The last rule is a miss, so the last request recorded is the box of a search without a hit.
    ASSERT_FALSE(m_pDialogs->m_hMessages.isEmpty());
    const ZDialogs::MessageRequest& stBox = m_pDialogs->m_hMessages.last();
    EXPECT_EQ(stBox.sText, s_sNoHit);
    EXPECT_EQ(stBox.sCaption, QStringLiteral("Zelvo Messenger"));
    EXPECT_EQ(stBox.eIcon, QMessageBox::Information);
    EXPECT_EQ(stBox.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST_F(ViewerTest, SearchHistoryAddsATextOnce)
{
    ZMsgViewer& hViewer = Viewer();
    QComboBox* hBox = hViewer.SearchBox();
    // Pairs of typed text and expected history, applied in order to the same box. "hel", the
    // beginning of Hello in lower case, and "HELLO" add nothing, nor does an empty text.
    const char* hSteps[][2] = {{"Hello", "Hello"}, {"Hello", "Hello"}, {"hel", "Hello"}, {"HELLO", "Hello"}, {"world", "Hello|world"}, {"", "Hello|world"}};
    for (const auto& hStep : hSteps) {
        hBox->setEditText(QString::fromUtf8(hStep[0]));
        hViewer.Search(0);
        QStringList hItems;
        for (int i = 0; i < hBox->count(); ++i)
            hItems.append(hBox->itemText(i));
        EXPECT_EQ(hItems.join(u'|'), QString::fromUtf8(hStep[1])) << hStep[0];
        // The history must not change what stands in the edit field, even where an entry differs
        // from it only in case.
        EXPECT_EQ(hBox->currentText(), QString::fromUtf8(hStep[0]));
    }
    EXPECT_EQ(Messages(), 0); // no list: nothing searched
}

TEST_F(ViewerTest, KeysSearchForwardsAndBackwards)
{
    StoreBodies({QStringLiteral("e\r\n"), QStringLiteral("d word\r\n"), QStringLiteral("c\r\n"), QStringLiteral("b word\r\n"),
                 QStringLiteral("a\r\n")});
    ZMsgViewer& hViewer = Viewer();
    hViewer.show();
    hViewer.activateWindow();
    // Keyboard focus needs an active window; without this wait setFocus below might have no effect
    // yet.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hViewer));
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    hViewer.SearchBox()->setEditText(QStringLiteral("word"));
    // The key, the widget it is sent to and the row it must lead to; Shift turns the direction
    // round.
    struct KeyCase { QWidget* hTarget; Qt::Key eKey; Qt::KeyboardModifiers eModifiers; int nRow; };
    QLineEdit* hEdit = hViewer.SearchBox()->lineEdit();
    const KeyCase hCases[] = {
        {hViewer.List(), Qt::Key_F3, Qt::NoModifier, 1},
        {hViewer.Tree(), Qt::Key_F3, Qt::ShiftModifier, 3},
        {hEdit, Qt::Key_Return, Qt::NoModifier, 1},
        {hEdit, Qt::Key_Enter, Qt::ShiftModifier, 3},
    };
    for (const KeyCase& stCase : hCases) {
        // Each key starts from no selection, so the row tells the direction: forwards passes 0 and
        // stops at 1, backwards passes 0 and 4 and stops at 3.
        hViewer.List()->clearSelection();
        stCase.hTarget->setFocus();
        QTest::keyClick(stCase.hTarget, stCase.eKey, stCase.eModifiers);
        EXPECT_EQ(SelectedRows(), QList<int>{stCase.nRow}) << int(stCase.eKey) << " " << int(stCase.eModifiers);
    }
    // The buttons too.
    hViewer.List()->clearSelection();
    hViewer.PreviousButton()->click();
    EXPECT_EQ(SelectedRows(), QList<int>{3});
    hViewer.List()->clearSelection();
    hViewer.NextButton()->click();
    EXPECT_EQ(SelectedRows(), QList<int>{1});
}

// Counts pixels of the selection colour in a picture of the tree, because the painting cannot be
// read from the item itself.
TEST_F(ViewerTest, TheSelectedTreeNodeIsPaintedInTheSelectionColour)
{
    Store({});
    ZMsgViewer& hViewer = Viewer();
    hViewer.show();
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    QTreeWidgetItem* hNode = hViewer.Tree()->currentItem();
    hViewer.List()->setFocus(); // the selection shows without the focus too
    // The viewport is grabbed, not the whole widget, because visualItemRect gives viewport
    // coordinates, which then serve as pixel positions.
    const QImage hImage = hViewer.Tree()->viewport()->grab().toImage();
    const QColor hSelection = QColor::fromRgb(ZLogTreeDelegate::SelectionColor);
    // The pixels of a node's row in the selection colour.
    const auto Painted = [&](QTreeWidgetItem* p_hNode) {
        const QRect stItem = hViewer.Tree()->visualItemRect(p_hNode);
        int nCount = 0;
        // Looks along one line through the middle of the row, over the whole width and not just
        // the item, so that colour painted too far is counted as well.
        for (int x = 0; x < hImage.width(); ++x)
            nCount += hImage.pixelColor(x, stItem.center().y()) == hSelection;
        return nCount;
    };
    // Behind the text and 4 pixels past it; the standard way elsewhere.
    const int nTextWidth = QFontMetrics(hViewer.Tree()->font()).horizontalAdvance(hNode->text(0));
    // The letters cover part of the background, so half the text width is enough; the upper limit
    // below catches a selection that runs across the whole row.
    EXPECT_GE(Painted(hNode), nTextWidth / 2);
    EXPECT_LE(Painted(hNode), hViewer.Tree()->visualItemRect(hNode).width() + 4);
    EXPECT_EQ(Painted(hViewer.FindNode(ZMsgViewer::SendKey)), 0);
}

TEST_F(ViewerTest, DamagedIndexFilesShowWhatCanBeRead)
{
    StoreBodies({QStringLiteral("first\r\n"), QStringLiteral("second\r\n")});
    const QString sList = ReceiveMonth(QStringLiteral("Red")) + QStringLiteral("/zlist.zdx");
    QFile hFile(sList);
    ASSERT_TRUE(hFile.open(QIODevice::ReadOnly));
    // The two intact records; every damaged file below is made from this copy, so the cases do not
    // build on each other.
    const QByteArray hWhole = hFile.readAll();
    hFile.close();

    // A record pointing far outside its message file, with absurd sizes.
    ZSendRecvIndex hAbsurd;
    // Starts from a real record, so the sender and receiver stay valid and the header can still be
    // shown.
    hAbsurd.SetFromBytes(hWhole, 0);
    hAbsurd.m_nFileOffset = std::numeric_limits<qint32>::max();
    hAbsurd.m_nFileSize = -8;
    hAbsurd.m_nBalloonWidth = -1;
    hAbsurd.m_sDate = QStringLiteral("absurd");
    QByteArray hAbsurdBytes;
    hAbsurd.WriteBytes(hAbsurdBytes);

    struct DamageCase { const char* szName; QByteArray hBytes; int nRows; };
    // A file that ends within a record loses that piece, and the whole records before it are still
    // listed: 0 for 100 bytes alone, 2 with 200 bytes left over, 3 with a complete record of
    // absurd values.
    const DamageCase hCases[] = {
        {"shorter than a record", hWhole.left(100), 0},
        {"a partial record at the end", hWhole + hWhole.left(200), 2},
        {"absurd offsets and sizes", hWhole + hAbsurdBytes, 3},
    };
    for (const DamageCase& stCase : hCases) {
        ASSERT_TRUE(hFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hFile.write(stCase.hBytes);
        hFile.close();
        // Taken after the damage is written; compared at the end, it shows that listing, showing
        // and searching changed no file.
        const QMap<QString, QByteArray> hBefore = Snapshot();
        m_hTrace.Clear();
        EXPECT_TRUE(Viewer().ReloadList(ReceiveMonth(QStringLiteral("Red"))));
        EXPECT_EQ(Viewer().List()->model()->rowCount(), stCase.nRows) << stCase.szName;
        for (int nRow = 0; nRow < stCase.nRows; ++nRow) {
            SelectRow(nRow);
            EXPECT_EQ(SelectedRows(), QList<int>{nRow});
        }
        if (stCase.nRows == 3) {
            // Shows a readable message first, so an empty editor afterwards proves that the old
            // text was removed.
            SelectRow(1);
            m_hTrace.Clear();
            SelectRow(0);
            EXPECT_EQ(Viewer().TextEditor()->GetBody(), QString());
            EXPECT_EQ(Viewer().TextEditor()->HeaderText(), QStringLiteral("From: Red\r\nTo: me"));
            EXPECT_EQ(m_hTrace.Lines("ERR"), QStringList(QStringLiteral("メッセージの取得でエラーが発生しました。")));
            // A search passes over it and still finds the others.
            Viewer().SearchBox()->setEditText(QStringLiteral("first"));
            Viewer().Search(0);
            // Row 0 cannot be read and row 1 holds "second", so the hit is row 2, the oldest
            // record.
            EXPECT_EQ(SelectedRows(), QList<int>{2});
            EXPECT_EQ(Viewer().TextEditor()->TextBody()->SelectedText(), QStringLiteral("first"));
        }
        EXPECT_EQ(Snapshot(), hBefore) << stCase.szName;
    }
}

// The list is loaded before the files are harmed, so the records stay in place and just the
// reading of the bodies fails.
TEST_F(ViewerTest, MissingOrTruncatedMessageFilesShowAnEmptyBody)
{
    StoreBodies({QStringLiteral("first\r\n"), QStringLiteral("second\r\n")});
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    const ZSendRecvIndex hRecord = Viewer().ListedRecords()->at(0);
    // A message file lies in a folder named after the first six characters of its own name.
    const QString sFile = UserPath(QStringLiteral("Log/Receive/%1/%2").arg(hRecord.m_sFileName.left(6), hRecord.m_sFileName));
    QFile hFile(sFile);
    ASSERT_TRUE(hFile.open(QIODevice::ReadWrite));
    // Cut inside the newest message: the older one still reads.
    ASSERT_TRUE(hFile.resize(hRecord.m_nFileOffset + 4));
    hFile.close();
    m_hTrace.Clear();
    SelectRow(0);
    // The remaining four bytes must not be shown as if they were the message.
    EXPECT_EQ(Viewer().TextEditor()->GetBody(), QString());
    SelectRow(1);
    EXPECT_EQ(Viewer().TextEditor()->GetBody(), QStringLiteral("first\r\n\r\n"));
    ASSERT_TRUE(QFile::remove(sFile));
    SelectRow(0);
    EXPECT_EQ(Viewer().TextEditor()->GetBody(), QString());
    // One error for the cut message and one for the removed file; the older message, read in
    // between, added none.
    EXPECT_EQ(m_hTrace.Lines("ERR"), QStringList(2, QStringLiteral("メッセージの取得でエラーが発生しました。")));
}

TEST_F(ViewerTest, ADamagedRichBodyIsTracedAndPassedOver)
{
    Message stGood;
    stGood.nBodyType = 4;
    stGood.sBody = Rtf("target");
    Store(stGood);
    Message stBad = stGood;
    // Marked as RTF but is not. It contains the searched word, so a search through the raw text
    // would wrongly stop at it.
    stBad.sBody = QStringLiteral("not rtf target\r\n");
    Store(stBad);
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    m_hTrace.Clear();
    // Shown, the damaged body leaves the pane empty rather than showing another message's text.
    SelectRow(1);
    // Fills the rich editor first; otherwise the empty text checked next would prove nothing.
    EXPECT_EQ(Viewer().RichEditor()->RichBody()->Text(), QStringLiteral("target"));
    SelectRow(0);
    EXPECT_EQ(Viewer().RichEditor()->RichBody()->Text(), QString());
    Viewer().List()->clearSelection();
    Viewer().SearchBox()->setEditText(QStringLiteral("target"));
    // With no selection the search begins at row 0, the damaged one, and has to go on from there.
    Viewer().Search(0);
    EXPECT_EQ(SelectedRows(), QList<int>{1});
    // Two different errors in this order: the first from showing row 0, the second from the search
    // reading it. The good message adds none.
    EXPECT_EQ(m_hTrace.Lines("ERR"), QStringList({QStringLiteral("本文の設定でエラーが発生しました。File format is not valid."),
                                                  QStringLiteral("送受信ログリストの検索に失敗しました。File format is not valid.")}));
}

TEST_F(ViewerTest, MakeTreeOfAMissingFolderTracesAndAddsNothing)
{
    QTreeWidgetItem* hSend = Viewer().FindNode(ZMsgViewer::SendKey);
    m_hTrace.Clear();
    EXPECT_FALSE(Viewer().MakeTree(hSend, UserPath(QStringLiteral("nowhere"))));
    EXPECT_EQ(hSend->childCount(), 0);
    const QStringList hErrors = m_hTrace.Lines("ERR");
    ASSERT_EQ(hErrors.size(), 1);
    // Just the beginning is compared, as more text may follow it.
    EXPECT_TRUE(hErrors.first().startsWith(QStringLiteral("送受信ログツリーの構築に失敗しました。")));
}

TEST_F(ViewerTest, AFolderLinkedBackIntoItsParentIsNotFollowed)
{
    Store({});
    // Following the link would lead from Red to Receive, to Red and to the link again, without
    // end. It is made before the viewer first builds its tree.
    ASSERT_TRUE(QFile::link(UserPath(QStringLiteral("Root/Receive")), UserPath(QStringLiteral("Root/Receive/Red/loop"))));
    QTreeWidgetItem* hRed = Viewer().FindNode(UserPath(QStringLiteral("Root/Receive/Red")));
    ASSERT_NE(hRed, nullptr);
    // The one child is the month; the link gets no node either.
    EXPECT_EQ(hRed->childCount(), 1);
}

TEST_F(ViewerTest, AHundredThousandRecordsAreListed)
{
    Store({});
    const QString sList = ReceiveMonth(QStringLiteral("Red")) + QStringLiteral("/zlist.zdx");
    // A real record serves as the pattern, so each copy still points to a body that exists.
    ZSendRecvIndex hRecord = ZSendRecvManager::LoadIndex(ReceiveMonth(QStringLiteral("Red")))->first();
    QByteArray hBytes;
    hBytes.reserve(100000 * ZSendRecvIndex::GetSize());
    for (int n = 0; n < 100000; ++n) {
        // The number makes the order visible. WriteBytes appends, so 99999 ends up last in the
        // file and must be row 0.
        hRecord.m_sDate = QString::number(n);
        hRecord.WriteBytes(hBytes);
    }
    QFile hFile(sList);
    ASSERT_TRUE(hFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    hFile.write(hBytes);
    hFile.close();
    ZMsgViewer& hViewer = Viewer();
    hViewer.show();
    SelectNode(ReceiveMonth(QStringLiteral("Red")));
    EXPECT_EQ(hViewer.List()->model()->rowCount(), 100000);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("99999"));
    EXPECT_EQ(Cell(99999, 0), QStringLiteral("0"));
    SelectRow(0);
    // Selecting a row in so long a list still reads the right body, here the default one of
    // Message with the line end added by the store.
    EXPECT_EQ(hViewer.TextEditor()->GetBody(), QStringLiteral("hello\r\n\r\n"));
}
