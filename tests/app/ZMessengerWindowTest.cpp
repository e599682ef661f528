// The messenger's window: its side pages list the address book and the recent messages, and
// composing from either writes to the right address.
#include "ZMessengerTestSupport.h"

#include "ZComposeWindow.h"
#include "ZMessengerApp.h"
#include "ZMessengerWindow.h"
#include "ZMessageStore.h"
#include "ZReceivedMessage.h"

#include "chrome/ZTabHome.h"
#include "edit/ZTabPageCollection.h"
#include "config/ZAddressCollection.h"
#include "config/ZConfig.h"
#include "edit/ZMsgEditHome.h"
#include "edit/ZTabCtrl.h"
#include "message/ZSendRecvManager.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Returns the first visible one it meets, so a test has to delete each compose window before it
// looks for the next.
ZComposeWindow* OpenComposeWindow()
{
    for (QWidget* hWidget : QApplication::topLevelWidgets()) {
        if (auto* hCompose = qobject_cast<ZComposeWindow*>(hWidget); hCompose && hCompose->isVisible())
            return hCompose;
    }
    return nullptr;
}

TEST(ZMessengerWindowTest, TheSidePagesListAddressesAndRecentMessagesAndComposeToThem)
{
    ZMessengerDataDir hDir;
    const ZLibraryDirScope hScope(hDir.Path());
    ZAddress hBob;
    hBob.SetName("Bob");
    hBob.SetIPPrimary("192.168.1.20");
    hBob.SetPortPrimary(34344);
    ZAddressCollection hBook;
    hBook.AddAddress(hBob);
    ASSERT_TRUE(ZConfig::SetAddressList(hBook));

    // A message Carol sent from 10.0.0.7, naming port 4000 for answers.
    const QString sHeader = "X-ZMessenger-Id: c1\r\nX-ZMessenger-From: port 4000 (Carol)\r\nX-ZMessenger-Date: 2026/12/23 10:00:00\r\n";
    ZSendRecvIndex hIndex = *ZSendRecvManager::AnalyzeRecvHeader(sHeader);
    // The address holds its first number in the lowest byte: 0x0A, 0x00, 0x00, 0x07 read from the
    // low end is 10.0.0.7.
    hIndex.m_nAddress = 0x0700000A;
    // The text is saved first, and a failure ends the test here, so no record enters the history
    // without its text.
    ASSERT_TRUE(ZSendRecvManager::SaveData(sHeader, "hi", hIndex.m_nFileOffset, hIndex.m_nFileSize, hIndex.m_sFileName, 1));
    ASSERT_TRUE(ZSendRecvManager::AppendHistoryIndex(hIndex, 20));

    // The address book and the history must be filled before this point, because the window lists
    // them while it is being built.
    ZMessengerApp hApp{ZMessengerOptions()};
    ZMessengerWindow hWindow(hApp, "ZMessenger");
    EXPECT_EQ(hWindow.TabHome()->TabPages().Count(), 2);
    ASSERT_EQ(hWindow.Addresses()->count(), 1);
    ASSERT_EQ(hWindow.Recent()->count(), 1);
    EXPECT_TRUE(hWindow.Recent()->item(0)->text().contains("Carol"));

    hWindow.ShowPane(1);
    // The window itself is not shown, so isVisible() would be false. isVisibleTo() tells whether
    // the pane would appear along with it.
    EXPECT_TRUE(hWindow.Pane()->isVisibleTo(&hWindow));
    // Bob's address comes straight from the book. Carol's is put together from two places: the
    // host from the record's address, the port from the From line of her header.
    for (const auto& [hList, sExpected] : {std::pair{hWindow.Addresses(), QString("192.168.1.20:34344")},
                                           std::pair{hWindow.Recent(), QString("10.0.0.7:4000")}}) {
        // Emitting the signal stands in for the user activating the row.
        emit hList->itemActivated(hList->item(0));
        ZComposeWindow* hCompose = OpenComposeWindow();
        ASSERT_NE(hCompose, nullptr);
        QString sReason;
        const std::optional<ZOutgoingMessage> stMessage = hCompose->Message(sReason);
        ASSERT_TRUE(stMessage) << sReason.toStdString();
        EXPECT_EQ(stMessage->m_stTo.ToString(), sExpected);
        // Otherwise the second pass could find this window again and check the wrong recipient.
        delete hCompose;
    }
}

TEST(ZMessengerWindowTest, AStoredMessageGoesOnTopOfTheRecentListWhichKeepsWhatTheHistoryKeeps)
{
    ZMessengerDataDir hDir;
    const ZLibraryDirScope hScope(hDir.Path());
    ZMessengerApp hApp{ZMessengerOptions()};
    ZMessengerWindow hWindow(hApp, "ZMessenger");
    ASSERT_EQ(hWindow.Recent()->count(), 0);

    // The bound is inclusive, so one record more than the list keeps is added, and the first,
    // "Sender 0", has to drop out.
    for (int i = 0; i <= ZMessageStore::HistoryCount; ++i) {
        // As it arrived: the header still ends with its line break.
        const QString sHeader = QString("X-ZMessenger-Id: m%1\r\nX-ZMessenger-From: port 4000 (Sender %1)\r\n"
                                        "X-ZMessenger-Date: 2026/12/23 10:00:%2\r\n").arg(i).arg(i, 2, 10, QChar('0'));
        ZSendRecvIndex hIndex = *ZSendRecvManager::AnalyzeRecvHeader(sHeader);
        hIndex.m_nAddress = 0x0700000A;
        hWindow.AddRecent(ZReceivedMessage{hIndex, sHeader, QString("body %1").arg(i)});
    }
    ASSERT_EQ(hWindow.Recent()->count(), ZMessageStore::HistoryCount);
    const QListWidgetItem* hNewest = hWindow.Recent()->item(0);
    EXPECT_TRUE(hNewest->text().contains(QString("Sender %1").arg(ZMessageStore::HistoryCount)));
    EXPECT_EQ(hNewest->toolTip(), QString("body %1").arg(ZMessageStore::HistoryCount));
    // The row carries its reply address as user data, with the port taken from the From line.
    EXPECT_EQ(hNewest->data(Qt::UserRole).toString(), "10.0.0.7:4000");
    // The oldest row left is the second record added, since rows fall off at the bottom.
    EXPECT_TRUE(hWindow.Recent()->item(ZMessageStore::HistoryCount - 1)->text().contains("Sender 1"));
}

} // namespace

namespace {

TEST(ZMessengerAppTest, AQuoteFromADeliveryOpensAComposeWindowWithTheQuotedText)
{
    ZMessengerDataDir hDir;
    const ZLibraryDirScope hScope(hDir.Path());
    ZMessengerOptions stOptions;
    // Port 0 lets the system choose, so the test cannot collide with a messenger already running.
    stOptions.m_nPort = 0;
    stOptions.m_eDeliver = ZDeliveryQueue::Mode::Off;
    ZMessengerApp hApp(stOptions);
    QString sError;
    ASSERT_TRUE(hApp.Start(sError)) << sError.toStdString();
    // Stands in for a delivery in which the reader chose to quote; delivering itself is switched
    // off above, so no character plays.
    emit hApp.Quotes().QuoteReceived("quoted line", 1);
    ZComposeWindow* hCompose = OpenComposeWindow();
    ASSERT_NE(hCompose, nullptr);
    // The quoted text had no line break, yet its line ends with CR LF, ready for the answer to
    // begin on a new line.
    EXPECT_EQ(hCompose->Editor(1)->GetBody(), "> quoted line\r\n");
    EXPECT_EQ(hCompose->Pages()->SelectedEditor(), hCompose->Editor(1));
    delete hCompose;
}

} // namespace
