// The compose window: what it composes from its fields, and what a failed send leaves.
#include "ZMessengerTestSupport.h"

#include "ZComposeWindow.h"
#include "ZMessengerHost.h"

#include "edit/ZMsgEditHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include "edit/ZTabCtrl.h"
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Members are built in the order they are declared and destroyed in reverse: the data folder
// first, then the scope that points the library at it, then the host, which the window is given.
// The destructor body deletes the window while all three still exist, so keep this order when
// adding members.
class ZComposeWindowTest : public ::testing::Test
{
protected:
    ZComposeWindowTest() : m_hScope(m_hDir.Path())
    {
        ZOutgoingMessage stTemplate;
        stTemplate.m_sFromName = "Alice";
        stTemplate.m_nReplyPort = 4000;
        m_hWindow = new ZComposeWindow(m_hHost, stTemplate);
        // The fixture deletes the window itself. Were closing it to delete it as well, the
        // destructor would delete it a second time.
        m_hWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    ~ZComposeWindowTest() override { delete m_hWindow; }

    ZMessengerDataDir m_hDir;
    ZLibraryDirScope m_hScope;
    ZMessengerHost m_hHost;
    ZComposeWindow* m_hWindow;
};

TEST_F(ZComposeWindowTest, ComposesTheCurrentPageWithItsCharacterDoorAndSeal)
{
    ASSERT_GT(m_hWindow->Character()->count(), 1); // the installed characters, with icons
    EXPECT_FALSE(m_hWindow->Character()->itemIcon(0).isNull());
    m_hWindow->Recipient()->setEditText("127.0.0.1:34350");
    m_hWindow->Character()->setCurrentIndex(1);
    m_hWindow->Door()->setCurrentIndex(1);
    m_hWindow->Sealed()->setChecked(true);
    m_hWindow->SelectPage(0);
    m_hWindow->Editor(0)->SetBody("<p>hi</p>");

    QString sReason;
    const std::optional<ZOutgoingMessage> stMessage = m_hWindow->Message(sReason);
    ASSERT_TRUE(stMessage) << sReason.toStdString();
    EXPECT_EQ(stMessage->m_stTo, (ZPeerAddress{"127.0.0.1", 34350}));
    EXPECT_EQ(stMessage->m_nBodyType, 0);
    EXPECT_EQ(stMessage->m_sBody, "<p>hi</p>");
    // The plugin name comes from the entry's item data, not from the text the user sees in the
    // list.
    EXPECT_EQ(stMessage->m_sPluginName, m_hWindow->Character()->itemData(1).toString());
    // The door choice at index 1 comes out as speed 2.
    EXPECT_EQ(stMessage->m_nSpeed, 2);
    EXPECT_TRUE(stMessage->m_bSealed);
    EXPECT_EQ(stMessage->m_sFromName, "Alice");
    EXPECT_EQ(stMessage->m_nReplyPort, 4000);

    // Just the recipient changes here, so the refusal comes from the address, which has no port.
    m_hWindow->Recipient()->setEditText("nowhere");
    EXPECT_FALSE(m_hWindow->Message(sReason));
    EXPECT_FALSE(sReason.isEmpty());
}

TEST_F(ZComposeWindowTest, AQuoteStartsThePlainTextPage)
{
    m_hWindow->SetQuote("line one\r\nline two");
    EXPECT_EQ(m_hWindow->Pages()->SelectedEditor(), m_hWindow->Editor(1));
    // Each line gets its own "> " and ends with CR LF, also the last one, which had no line break
    // in the quote.
    EXPECT_EQ(m_hWindow->Editor(1)->GetBody(), "> line one\r\n> line two\r\n");
}

TEST_F(ZComposeWindowTest, AFailedSendSaysWhyAndKeepsTheMessage)
{
    // A port nobody listens on: bound, then closed again.
    quint16 nPort;
    {
        // With no port given, the system picks a free one. The server closes at the end of the
        // block, which leaves a port number that refuses connections.
        QTcpServer hServer;
        hServer.listen(QHostAddress::LocalHost);
        nPort = hServer.serverPort();
    }
    m_hWindow->show();
    m_hWindow->Recipient()->setEditText(QString("127.0.0.1:%1").arg(nPort));
    m_hWindow->Editor(1)->SetBody("keep me");
    QString sBoxText;
    QTimer hAnswer;
    // The message box is modal and waits for an answer, so a timer that keeps firing while it is
    // open has to read its text and accept it. Ticks without an open box do nothing.
    QObject::connect(&hAnswer, &QTimer::timeout, [&] {
        if (auto* hBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            sBoxText = hBox->text();
            hBox->accept();
        }
    });
    hAnswer.start(20);
    QSignalSpy hFinished(m_hWindow, &ZComposeWindow::SendFinished);
    m_hWindow->Send();
    // wait() sees just the signals that arrive after it starts, so this relies on Send() returning
    // before the outcome is reported.
    ASSERT_TRUE(hFinished.wait(15000));
    EXPECT_FALSE(hFinished.at(0).at(0).toBool());
    QDeadlineTimer hDeadline(5000);
    // The box may open after SendFinished was emitted, so events are processed for up to 5 seconds
    // more until the timer has caught the text.
    while (sBoxText.isEmpty() && !hDeadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(sBoxText.contains("Connection refused")) << sBoxText.toStdString();
    EXPECT_TRUE(m_hWindow->isVisible());
    EXPECT_EQ(m_hWindow->Editor(1)->GetBody(), "keep me");
}

} // namespace
