#include "ZPlayScript.h"

#include "stage/ZCharaManager.h"

#include <QString>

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
            Perform(p_hDelivery, Talk);
        else if (nState == ZCharaManager::Talking && m_nTicksInState == StandAfterTalking)
            Perform(p_hDelivery, Stand);
        else if (nState == ZCharaManager::Standing && m_nStandings == 2 && m_nTicksInState == LeaveAfterStanding)
            Perform(p_hDelivery, Disappear);
        else if (nState == ZCharaManager::CompanionStanding && m_nTicksInState == LeaveSealedAfter)
            Perform(p_hDelivery, Disappear);
    }

    for (const Moment& stMoment : Moments) {
        if (stMoment.nState == nState && stMoment.nTicksIn == m_nTicksInState
            && (nState != ZCharaManager::Standing || m_nStandings == 1))
            return QString::fromLatin1(stMoment.szCaption);
    }
    return {};
}

void ZPlayScript::Perform(ZCharaManager& p_hDelivery, Operation p_eOperation)
{
    switch (p_eOperation) {
    case Talk: p_hDelivery.ToTalk(); break;
    case Stand: p_hDelivery.ToStand(); break;
    case Disappear: p_hDelivery.ToDisappear(); break;
    }
}
