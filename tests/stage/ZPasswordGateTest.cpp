/*
 * Follows a sealed message from the waiting companion through the password prompt to the opened
 * message, or back out without it. The helpers bring a delivery to the waiting or prompting stage;
 * the tests then type a password, which is checked against the stored setting, and look at the
 * dialogs, counter and opacity. A correct password removes the companion and rejoins the normal
 * standing phase, so Secret() is null from then on. The last test checks the companion's own
 * animation without a delivery.
 */
#include "ZStageFixture.h"

#include "config/ZConfig.h"
#include "edit/ZMsgEditHome.h"
#include "platform/ZPlatform.h"
#include "stage/ZSecret.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using State = ZCharaManager::State;
const QString Wrong = QStringLiteral("パスワードがマチガットルブプレ");

// Replaces whatever was stored before. The ASSERT returns from this helper only; the calling test
// carries on after a failure.
void StorePassword(const QString& p_sPassword)
{
    ZSecretPassword stPassword;
    stPassword.SetSecretPassword(p_sPassword);
    ASSERT_TRUE(ZConfig::SetSecretPassword(stPassword));
}

// Types p_sText into the prompt's box and releases Enter, as the user does.
void Type(ZCharaManager& d, const QString& p_sText)
{
    QLineEdit* hBox = d.Balloon()->MsgEditHome()->PassText();
    hBox->setText(p_sText);
    // Only the release is sent, with no press before it, so the prompt has to react to the
    // release.
    QTest::keyRelease(hBox, Qt::Key_Return);
}

} // namespace

class PasswordGate : public StageFixture
{
protected:
    // A sealed delivery standing beside its companion after the walk in.
    std::unique_ptr<ZCharaManager> Sealed()
    {
        ZSendRecvIndex stMessage = Message();
        stMessage.m_nCryptMode = 2;
        auto d = Delivery(stMessage);
        EXPECT_TRUE(d->BuildStage());
        TickTo(*d, 552);
        // The tick after 552 is the one that brings the state to CompanionStanding.
        d->OnTimerTick();
        EXPECT_EQ(d->Status(), State::CompanionStanding);
        return d;
    }
    // The prompt opened and faded in.
    std::unique_ptr<ZCharaManager> Prompting()
    {
        auto d = Sealed();
        d->SecretContextSelect(ZSecretMenu_Password);
        // One tick reaches PasswordMode, one PasswordBalloon, and five fade the balloon in: 1 + 1
        // + 5 = 7.
        Ticks(*d, 7);
        EXPECT_EQ(d->Balloon()->Opacity(), 1.0);
        return d;
    }
    // isVisibleTo asks whether the box would show if the balloon did, so the answer does not
    // change when the balloon itself is hidden.
    static bool PassMode(const ZCharaManager& d) { return d.Balloon()->MsgEditHome()->PassText()->isVisibleTo(d.Balloon()); }
};

TEST_F(PasswordGate, ASealedMessageStandsStillWithoutABalloonUntilAsked)
{
    auto d = Sealed();
    // Long enough to show that the wait has no time limit of its own within 300 ticks and that no
    // balloon fades in.
    Ticks(*d, 300);
    EXPECT_EQ(d->Status(), State::CompanionStanding);
    EXPECT_EQ(d->Balloon()->Opacity(), 0.0);
    d->OnDblClickChara(QPoint(5, 5)); // the upper part: nothing while sealed
    EXPECT_EQ(d->Status(), State::CompanionStanding);
    // Called directly to bring the menu items up to date without opening a menu. Going back stays
    // possible while sealed; talking and quoting do not.
    d->Chara()->OnContextMenuOpening();
    EXPECT_FALSE(d->Chara()->TalkItem()->isEnabled());
    EXPECT_TRUE(d->Chara()->BackItem()->isEnabled());
    EXPECT_FALSE(d->Chara()->QuoteItem()->isEnabled());
}

TEST_F(PasswordGate, TheCompanionsUpperRowsOpenThePromptItsFeetSendThePairBack)
{
    {
        auto d = Sealed();
        // The companion's picture is 32 high. Row 24 is the last that opens the prompt; row 25,
        // tried below, already belongs to the feet.
        QTest::mouseDClick(d->Secret(), Qt::LeftButton, {}, QPoint(10, 24));
        // 2 means the prompt is open or fading in, 1 that it has been closed again, and 0 that it
        // was not asked for.
        EXPECT_EQ(d->InputPassword(), 2);
        // The counter steps back behind the waiting point, so that the next ticks run through the
        // prompt's states.
        EXPECT_EQ(d->Count(), 549);
        d->OnTimerTick();
        EXPECT_EQ(d->Status(), State::PasswordMode);
        EXPECT_TRUE(PassMode(*d));
        d->OnTimerTick();
        EXPECT_EQ(d->Status(), State::PasswordBalloon);
        EXPECT_EQ(d->Balloon()->size(), QSize(250, 72));
        // Half of the width 250 and the full height 72 put the balloon on top of the character,
        // centred over its left edge.
        EXPECT_EQ(d->Balloon()->pos(), d->Chara()->pos() - QPoint(125, 72));
        Ticks(*d, 5);
        EXPECT_EQ(d->Status(), State::CompanionStanding);
        EXPECT_EQ(d->Balloon()->Opacity(), 1.0);
    }
    {
        ZTrace::SetTraceLogLevel(4);
        auto d = Sealed();
        QTest::mouseDClick(d->Secret(), Qt::LeftButton, {}, QPoint(10, 25));
        EXPECT_EQ(d->Count(), 300);
        EXPECT_EQ(d->InputPassword(), 0);
        EXPECT_TRUE(TraceText().contains(QStringLiteral("ZCharaManager::OnDblClickSecret start")));
        EXPECT_TRUE(TraceText().contains(QStringLiteral("ZCharaManager::OnDblClickSecret end")));
    }
}

TEST_F(PasswordGate, OpeningClosingAndOpeningFadesTheSamePromptOutAndIn)
{
    auto d = Prompting();
    d->SecretContextSelect(ZSecretMenu_Password);
    EXPECT_EQ(d->InputPassword(), 1);
    // Five ticks are enough here, not seven: the prompt is already set up and only fades. The
    // password box stays in place while the balloon is invisible, which lets the next double click
    // fade the same prompt back in.
    Ticks(*d, 5);
    EXPECT_NEAR(d->Balloon()->Opacity(), 0.0, 1e-12);
    EXPECT_TRUE(PassMode(*d));
    d->OnDblClickSecret(QPoint(3, 3));
    EXPECT_EQ(d->InputPassword(), 2);
    Ticks(*d, 5);
    EXPECT_EQ(d->Balloon()->Opacity(), 1.0);
    EXPECT_TRUE(PassMode(*d));
    EXPECT_EQ(d->Status(), State::CompanionStanding);
}

TEST_F(PasswordGate, AWrongPasswordIsToldThenTheRightOneOpensTheMessage)
{
    ZTrace::SetTraceLogLevel(4);
    StorePassword(QStringLiteral("Kagi-42"));
    auto d = Prompting();
    const QString sHeader = d->MsgFromDate();
    // Near misses and odd input: wrong case, a trailing space, nothing, a very long text, and a
    // text with a zero character inside. The length 7 counts a, the zero, b and the four bytes of
    // the emoji; without it the text would end at the zero.
    const QString hWrong[] = {QStringLiteral("kagi-42"), QStringLiteral("Kagi-42 "), QString(), QString(10000, QLatin1Char('x')),
                              QString::fromUtf8("a\0b\xF0\x9F\x99\x82", 7)};
    for (const QString& sWrong : hWrong) {
        // Cleared for each try, so that exactly one message must come from this one.
        m_hDialogs->m_hMessages.clear();
        Type(*d, sWrong);
        ASSERT_EQ(m_hDialogs->m_hMessages.size(), 1);
        const ZDialogs::MessageRequest& r = m_hDialogs->m_hMessages.first();
        EXPECT_EQ(r.sText, Wrong);
        EXPECT_EQ(r.sCaption, QStringLiteral("ZelvoMessenger"));
        EXPECT_EQ(r.eIcon, QMessageBox::Warning);
        EXPECT_NE(d->Secret(), nullptr);
        EXPECT_TRUE(PassMode(*d));
        EXPECT_FALSE(d->IsPaused());
    }
    m_hDialogs->m_hMessages.clear();
    Type(*d, QStringLiteral("Kagi-42"));
    EXPECT_TRUE(m_hDialogs->m_hMessages.isEmpty());
    EXPECT_EQ(d->Secret(), nullptr);
    EXPECT_FALSE(PassMode(*d));
    EXPECT_TRUE(d->Balloon()->MsgEditHome()->PassText()->text().isEmpty());
    // From 149 two ticks reach the small balloon and six more the normal standing state, as for a
    // message that was never sealed.
    EXPECT_EQ(d->Count(), 149);
    EXPECT_EQ(d->Chara()->Opacity(), 1.0);
    d->OnTimerTick();
    d->OnTimerTick();
    EXPECT_EQ(d->Status(), State::SmallBalloon);
    EXPECT_EQ(d->Balloon()->MsgEditHome()->HeaderText(), sHeader);
    Ticks(*d, 6);
    EXPECT_EQ(d->Status(), State::Standing);
    d->OnDblClickChara(QPoint(5, 5));
    EXPECT_EQ(d->Status(), State::Talking);
    // The password is never written to the trace.
    EXPECT_FALSE(TraceText().contains(QStringLiteral("Kagi")));
}

TEST_F(PasswordGate, ThePasswordIsReadAnewAtEveryTry)
{
    struct Case { std::optional<QString> hStored; QString sTyped; bool bOpens; };
    // With nothing stored only the empty text opens the message.
    const Case hCases[] = {
        {std::nullopt, QString(), true},
        {std::nullopt, QStringLiteral("x"), false},
        {QStringLiteral("new"), QStringLiteral("new"), true},
    };
    for (const Case& c : hCases) {
        auto d = Prompting();
        StorePassword(QStringLiteral("old"));
        // This try fails against "old". The prompt stays open, and the stored password changes
        // before the next try, so a value remembered from the first one would give the wrong
        // outcome.
        Type(*d, QStringLiteral("new"));
        if (c.hStored)
            StorePassword(*c.hStored);
        else
            QFile::remove(ZPlatform::UserDataDirectory() + QStringLiteral("/Setting/secretpassword.xml"));
        Type(*d, c.sTyped);
        EXPECT_EQ(d->Secret() == nullptr, c.bOpens) << c.sTyped.toStdString();
    }
}

TEST_F(PasswordGate, TheWrongPasswordBoxPausesTheDeliveryUntilClosed)
{
    // The box now stays open until AnswerBox, which makes the pause visible to the test.
    m_hDialogs->m_bHoldBoxes = true;
    auto d = Prompting();
    Type(*d, QStringLiteral("nope"));
    ASSERT_EQ(m_hDialogs->m_hOpenBoxes.size(), 1);
    EXPECT_TRUE(d->IsPaused());
    Type(*d, QString()); // the box is still open: no second try yet
    EXPECT_EQ(m_hDialogs->m_hOpenBoxes.size(), 1);
    m_hDialogs->AnswerBox(0);
    EXPECT_FALSE(d->IsPaused());
    EXPECT_NE(d->Secret(), nullptr);
}

TEST_F(PasswordGate, GoingBackBeforeThePasswordNeverShowsTheMessage)
{
    auto d = Sealed();
    d->SecretContextSelect(ZSecretMenu_Back);
    EXPECT_EQ(d->Count(), 300);
    // Plays the whole way out, so the checks below cover every tick until the end.
    while (!d->IsEnd())
        d->OnTimerTick();
    EXPECT_FALSE(d->Secret()->isVisible());
    EXPECT_FALSE(d->Balloon()->MsgEditHome()->HeaderText().contains(QStringLiteral("Body line")));
    EXPECT_EQ(m_hFake->m_hCalls.count(QStringLiteral("Talk")), 0);
}

TEST_F(PasswordGate, TheCompanionsFramesAreTwelveOfItsOwnOnLime)
{
    ZSecret hSecret;
    EXPECT_TRUE(hSecret.FormImage().isNull());
    QList<QImage> hFrames;
    for (int i = 0; i < 13; ++i) {
        hSecret.OnAnimationTick();
        hFrames << hSecret.FormImage();
    }
    // Twelve frames make a cycle, so after 13 ticks the sequence stands at 13 - 12 = 1 and frame
    // 12 repeats frame 0.
    EXPECT_EQ(hSecret.Sequence(), 1); // the thirteenth tick started the cycle again
    EXPECT_EQ(hFrames[12], hFrames[0]);
    EXPECT_NE(hFrames[1], hFrames[0]);
    // Leaves out the repeated thirteenth frame. Of the 36 * 32 = 1152 pixels more than 200 must be
    // opaque.
    for (const QImage& hFrame : hFrames.mid(0, 12)) {
        ASSERT_EQ(hFrame.size(), QSize(36, 32));
        EXPECT_EQ(qAlpha(hFrame.pixel(0, 0)), 0); // lime shows the desktop
        int nOpaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 36; ++x)
                nOpaque += qAlpha(hFrame.pixel(x, y)) == 255;
        EXPECT_GT(nOpaque, 200); // a figure, not an empty frame
    }
}
