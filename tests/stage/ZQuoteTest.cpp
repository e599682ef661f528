#include "ZStageFixture.h"

#include "platform/ZPlatform.h"
#include "platform/ZProcessList.h"
#include "stage/ZQuoteFile.h"
#include "stage/ZQuoteListener.h"

#include <QAbstractButton>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString NotText = QStringLiteral("Text以外は引用できませんです。");
const QString NoHost = QStringLiteral("引用先が見つかりません。");

QByteArray FileBytes(const QString& p_sPath)
{
    QFile hFile(p_sPath);
    return hFile.open(QIODevice::ReadOnly) ? hFile.readAll() : QByteArray();
}

} // namespace

// Quotes from a talking delivery to a host of this test: a listener at an endpoint of the test's
// own temporary folder, found as a process of this test's own name.
class Quote : public StageFixture
{
protected:
    QString Endpoint() const { return m_hDir.filePath(QStringLiteral("quote.sock")); }
    ZQuoteHost OwnHost(int p_nTimeout = 5000) const { return ZQuoteHost(ZProcessList::OwnName(), Endpoint(), p_nTimeout); }

    std::unique_ptr<ZCharaManager> Talking(qint32 p_nBodyType, const QString& p_sBody, const ZQuoteHost& p_stHost)
    {
        ZSendRecvIndex stMessage = Message();
        stMessage.m_nBodyType = p_nBodyType;
        auto d = std::make_unique<ZCharaManager>(stMessage, QStringLiteral("Header: x"), p_sBody);
        d->SetCharacterFactory([] { return std::make_unique<ZFakeCharacter>(); });
        d->SetQuoteHost(p_stHost);
        EXPECT_TRUE(d->BuildStage());
        TickTo(*d, 160);
        d->ToTalk();
        Ticks(*d, 6);
        return d;
    }
    // Waits on the event loop until the quote's answer has come back (or its time is up).
    static bool QuoteOver(const ZCharaManager& d) { return QTest::qWaitFor([&] { return !d.IsQuoting(); }, 10000); }
};

TEST_F(Quote, AMessageThatIsNotPlainTextIsNotQuoted)
{
    ZQuoteListener hHost;
    ASSERT_TRUE(hHost.Listen(Endpoint())) << hHost.ErrorString().toStdString();
    for (qint32 nBodyType : {0, 4}) {
        m_hDialogs->m_hMessages.clear();
        auto d = Talking(nBodyType, QStringLiteral("{\\rtf1 abc}"), OwnHost());
        d->CharaContextSelect(ZCharaMenu_Quote);
        ASSERT_EQ(m_hDialogs->m_hMessages.size(), 1) << nBodyType;
        EXPECT_EQ(m_hDialogs->m_hMessages.first().sText, NotText);
        EXPECT_TRUE(m_hDialogs->m_hMessages.first().sCaption.isEmpty());
        EXPECT_FALSE(QFile::exists(ZQuoteFile::Path()));
        EXPECT_EQ(d->Status(), ZCharaManager::Talking);
    }
}

TEST_F(Quote, TheQuoteItemFollowsTheBodyTypeAndTheHost)
{
    struct Case { qint32 nBodyType; bool bListening; bool bEnabled; };
    // Rich text enables the item; quoting it then says it is not text.
    const Case hCases[] = {{1, true, true}, {4, true, true}, {0, true, false}, {1, false, false}};
    for (const Case& c : hCases) {
        ZQuoteListener hHost;
        if (c.bListening) {
            ASSERT_TRUE(hHost.Listen(Endpoint()));
        }
        auto d = Talking(c.nBodyType, QStringLiteral("abc"), OwnHost());
        d->Chara()->OnContextMenuOpening();
        EXPECT_EQ(d->Chara()->QuoteItem()->isEnabled(), c.bEnabled) << c.nBodyType << c.bListening;
    }
}

TEST_F(Quote, TheHostReadsTheWholeBodyFromTheQuoteFile)
{
    ZQuoteListener hHost;
    ASSERT_TRUE(hHost.Listen(Endpoint()));
    QSignalSpy hReceived(&hHost, &ZQuoteListener::QuoteReceived);
    auto d = Talking(1, QStringLiteral("abc"), OwnHost());
    d->SetTickInterval(1);
    d->CharaContextSelect(ZCharaMenu_Quote);
    // The file is complete before the host hears of it, and the delivery waits for the answer.
    EXPECT_EQ(FileBytes(ZQuoteFile::Path()), QByteArray("a\0b\0c\0", 6));
    EXPECT_EQ(QFile::permissions(ZQuoteFile::Path()) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(d->IsQuoting());
    EXPECT_TRUE(d->IsPaused());
    ASSERT_TRUE(QuoteOver(*d));
    ASSERT_EQ(hReceived.size(), 1);
    EXPECT_EQ(hReceived.first().at(0).toString(), QStringLiteral("abc"));
    EXPECT_EQ(hReceived.first().at(1).toInt(), 1);
    EXPECT_FALSE(d->IsPaused());
    EXPECT_TRUE(m_hDialogs->m_hMessages.isEmpty());
}

TEST_F(Quote, WithoutAHostNothingIsWritten)
{
    struct Case { QString sProcess; bool bBox; };
    // No such process: the box. The process without its endpoint: no main window, no box.
    const Case hCases[] = {{QStringLiteral("ZNoSuchHost"), true}, {ZProcessList::OwnName(), false}};
    for (const Case& c : hCases) {
        m_hDialogs->m_hMessages.clear();
        auto d = Talking(1, QStringLiteral("abc"), ZQuoteHost(c.sProcess, Endpoint()));
        d->ToPre();
        EXPECT_EQ(m_hDialogs->m_hMessages.size(), c.bBox ? 1 : 0) << c.sProcess.toStdString();
        if (c.bBox) {
            EXPECT_EQ(m_hDialogs->m_hMessages.first().sText, NoHost);
        }
        EXPECT_FALSE(QFile::exists(ZQuoteFile::Path()));
        EXPECT_FALSE(d->IsQuoting());
    }
}

TEST_F(Quote, AHostThatNeverAnswersReleasesTheDeliveryAfterItsTime)
{
    QLocalServer hSilent; // takes the connection and says nothing
    ASSERT_TRUE(hSilent.listen(Endpoint()));
    QList<QLocalSocket*> hHeld;
    QObject::connect(&hSilent, &QLocalServer::newConnection, [&] { hHeld << hSilent.nextPendingConnection(); });
    auto d = Talking(1, QStringLiteral("abc"), OwnHost(200));
    auto hOther = Talking(1, QStringLiteral("other"), OwnHost(200));
    d->ToPre();
    ASSERT_TRUE(d->IsQuoting());
    // The other delivery is not held up meanwhile.
    const qint32 nOther = hOther->Count();
    Ticks(*hOther, 3);
    EXPECT_EQ(hOther->Count(), nOther + 3);
    ASSERT_TRUE(QuoteOver(*d));
    ASSERT_EQ(m_hDialogs->m_hMessages.size(), 1);
    EXPECT_EQ(m_hDialogs->m_hMessages.first().sText, QStringLiteral("引用先から応答がありませんでした。"));
    EXPECT_FALSE(d->IsPaused());
}

TEST_F(Quote, AQuoteFileThatCannotBeWrittenIsReportedAndNothingIsSent)
{
    ZQuoteListener hHost;
    ASSERT_TRUE(hHost.Listen(Endpoint()));
    QSignalSpy hReceived(&hHost, &ZQuoteListener::QuoteReceived);
    // "Temporary" is a file: no folder can be made there.
    ASSERT_TRUE(QDir().mkpath(ZPlatform::UserDataDirectory()));
    QFile hBlocker(QFileInfo(ZQuoteFile::Path()).absolutePath());
    ASSERT_TRUE(hBlocker.open(QIODevice::WriteOnly));
    hBlocker.close();
    auto d = Talking(1, QStringLiteral("abc"), OwnHost());
    d->ToPre();
    ASSERT_EQ(m_hDialogs->m_hMessages.size(), 1);
    EXPECT_TRUE(m_hDialogs->m_hMessages.first().sText.startsWith(QStringLiteral("引用ファイルの書き込みに失敗しました。")));
    EXPECT_FALSE(d->IsQuoting());
    EXPECT_FALSE(d->IsPaused());
    QTest::qWait(50); // nothing may arrive at the host
    EXPECT_EQ(hReceived.size(), 0);
    Ticks(*d, 3);
    EXPECT_EQ(d->Status(), ZCharaManager::Talking);
}

TEST_F(Quote, AnEndpointOfAnotherUserIsRefused)
{
    ZQuoteListener hHost;
    ASSERT_TRUE(hHost.Listen(Endpoint()));
    QSignalSpy hReceived(&hHost, &ZQuoteListener::QuoteReceived);
    if (::chown(QFile::encodeName(Endpoint()).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "changing the owner of a socket needs root";
    EXPECT_EQ(OwnHost().Probe(), ZQuoteHost::Foreign);
    auto d = Talking(1, QStringLiteral("abc"), OwnHost());
    d->Chara()->OnContextMenuOpening();
    EXPECT_FALSE(d->Chara()->QuoteItem()->isEnabled());
    d->ToPre();
    ASSERT_EQ(m_hDialogs->m_hMessages.size(), 1);
    EXPECT_EQ(m_hDialogs->m_hMessages.first().sText, NoHost);
    EXPECT_FALSE(QFile::exists(ZQuoteFile::Path()));
    EXPECT_EQ(hReceived.size(), 0);
}

TEST_F(Quote, TheListenerReplacesALeftOverSocketButNotALiveOne)
{
    {
        QLocalServer hLive;
        ASSERT_TRUE(hLive.listen(Endpoint()));
        ZQuoteListener hSecond;
        EXPECT_FALSE(hSecond.Listen(Endpoint()));
        EXPECT_FALSE(hSecond.ErrorString().isEmpty());
    }
    // A socket file that nobody listens on: what a host that crashed leaves behind.
    const int nFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un stAddress {};
    stAddress.sun_family = AF_UNIX;
    const QByteArray hPath = QFile::encodeName(Endpoint());
    std::memcpy(stAddress.sun_path, hPath.constData(), size_t(hPath.size()));
    ASSERT_EQ(::bind(nFd, reinterpret_cast<sockaddr*>(&stAddress), sizeof stAddress), 0);
    ::close(nFd);
    ASSERT_TRUE(QFile::exists(Endpoint()));
    ZQuoteListener hHost;
    EXPECT_TRUE(hHost.Listen(Endpoint())) << hHost.ErrorString().toStdString();
    EXPECT_EQ(OwnHost().Probe(), ZQuoteHost::Answering);
}

// A box of a delivery pauses that delivery alone, and closing one box resumes only its own.
TEST_F(Quote, EachBoxPausesOnlyItsOwnDelivery)
{
    m_hDialogs->m_bHoldBoxes = true;
    auto a = Talking(0, QStringLiteral("<p>a</p>"), OwnHost());
    auto b = Talking(0, QStringLiteral("<p>b</p>"), OwnHost());
    a->ToPre();
    b->ToPre();
    ASSERT_EQ(m_hDialogs->m_hOpenBoxes.size(), 2);
    EXPECT_TRUE(a->IsPaused());
    EXPECT_TRUE(b->IsPaused());
    m_hDialogs->AnswerBox(0); // a's box, the first opened
    EXPECT_FALSE(a->IsPaused());
    EXPECT_TRUE(b->IsPaused());
    m_hDialogs->AnswerBox(0);
    EXPECT_FALSE(b->IsPaused());
}

// The real box blocks nothing: it returns at once, and no window is modal while it is open.
TEST(QuoteBox, TheLibrarysBoxIsModelessAndReportsItsAnswer)
{
    ZDialogs hDialogs;
    std::optional<QMessageBox::StandardButton> hAnswer;
    hDialogs.OpenMessage(nullptr, {QStringLiteral("ZelvoMessenger"), QStringLiteral("x"), QMessageBox::Warning, QMessageBox::Ok},
                         [&](QMessageBox::StandardButton e) { hAnswer = e; });
    EXPECT_FALSE(hAnswer);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QMessageBox* hBox = nullptr;
    for (QWidget* hWidget : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<QMessageBox*>(hWidget); h && h->isVisible())
            hBox = h;
    ASSERT_NE(hBox, nullptr);
    EXPECT_EQ(hBox->windowModality(), Qt::NonModal);
    hBox->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(hAnswer);
    EXPECT_EQ(*hAnswer, QMessageBox::Ok);
}
