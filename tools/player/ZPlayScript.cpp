#include "ZPlayScript.h"

#include "edit/ZMsgEditHome.h"
#include "stage/ZBalloon.h"
#include "stage/ZChara.h"
#include "stage/ZCharaManager.h"
#include "stage/ZSecret.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Ticks into a state before its picture is taken: the balloons have faded in by then.
struct Moment
{
    quint32 nState;
    int nTicksIn;
    const char* szCaption;
};
constexpr Moment Moments[] = {
    {ZCharaManager::DoorOpen, 5, "door"},
    {ZCharaManager::WalkIn, 6, "walk"},
    {ZCharaManager::Standing, 8, "small balloon"},
    {ZCharaManager::CompanionStanding, 8, "sealed, with its companion"},
    {ZCharaManager::CompanionStanding, 8, "password prompt"}, // while the prompt is shown
    {ZCharaManager::Talking, 8, "talk balloon"},
    {ZCharaManager::WalkOut, 6, "walk back"},
    {ZCharaManager::DoorClose, 4, "door closing"},
};

// The default script, in ticks after the character first stands.
constexpr int TalkAfterStanding = 40;
constexpr int StandAfterTalking = 140;
constexpr int LeaveAfterStanding = 40;
// A sealed message cannot be made to talk: it is sent back unread.
constexpr int LeaveSealedAfter = 60;

} // namespace

QString ZPlayScript::AfterTick(ZCharaManager& p_hDelivery)
{
    ++m_nTick;
    const quint32 nState = p_hDelivery.Status();
    if (nState != m_nLastState) {
        m_nLastState = nState;
        m_nTicksInState = 0;
        if (nState == ZCharaManager::Standing)
            ++m_nStandings;
    }
    ++m_nTicksInState;

    for (auto it = m_hAt.constFind(m_nTick); it != m_hAt.constEnd() && it.key() == m_nTick; ++it)
        Perform(p_hDelivery, it.value());
    if (m_bDefault) {
        if (nState == ZCharaManager::Standing && m_nStandings == 1 && m_nTicksInState == TalkAfterStanding)
            Perform(p_hDelivery, {Talk, QString()});
        else if (nState == ZCharaManager::Talking && m_nTicksInState == StandAfterTalking)
            Perform(p_hDelivery, {Stand, QString()});
        else if (nState == ZCharaManager::Standing && m_nStandings == 2 && m_nTicksInState == LeaveAfterStanding)
            Perform(p_hDelivery, {Disappear, QString()});
        else if (nState == ZCharaManager::CompanionStanding && m_nTicksInState == LeaveSealedAfter)
            Perform(p_hDelivery, {Disappear, QString()});
    }

    // Beside the companion, the picture shows the prompt when it is open.
    const bool bPrompt = nState == ZCharaManager::CompanionStanding && p_hDelivery.InputPassword() == 2;
    for (const Moment& stMoment : Moments) {
        const bool bPromptMoment = QLatin1String(stMoment.szCaption) == QLatin1String("password prompt");
        if (stMoment.nState == nState && stMoment.nTicksIn == m_nTicksInState
            && (nState != ZCharaManager::Standing || m_nStandings == 1)
            && (nState != ZCharaManager::CompanionStanding || bPromptMoment == bPrompt))
            return QString::fromLatin1(stMoment.szCaption);
    }
    return {};
}

void ZPlayScript::Perform(ZCharaManager& p_hDelivery, const Step& p_stStep)
{
    switch (p_stStep.eOperation) {
    case Talk: p_hDelivery.ToTalk(); break;
    case Stand: p_hDelivery.ToStand(); break;
    case Disappear: p_hDelivery.ToDisappear(); break;
    case Prompt: p_hDelivery.SecretContextSelect(ZSecretMenu_Password); break;
    case Password: TypePassword(p_hDelivery, p_stStep.sText); break;
    case Quote: p_hDelivery.CharaContextSelect(ZCharaMenu_Quote); break;
    }
}

void ZPlayScript::TypePassword(ZCharaManager& p_hDelivery, const QString& p_sText)
{
    // As a person does it: the text in the box, then Enter released.
    QLineEdit* hBox = p_hDelivery.Balloon()->MsgEditHome()->PassText();
    hBox->setText(p_sText);
    QKeyEvent hRelease(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(hBox, &hRelease);
}
