/*
 * Holds arrived messages in a waiting list and moves them into a bounded list of running plays.
 * Enqueue and OnFinished both call StartNext, so a new message or a freed place is acted on at
 * once, while the Ticked and Finished signals of each manager drive its play to the end. The lists
 * have no lock, so the calls belong on one thread.
 */
#include "ZDeliveryQueue.h"

#include "stage/ZCharaManager.h"

ZDeliveryQueue::ZDeliveryQueue(QObject* p_hParent) : QObject(p_hParent) {}

ZDeliveryQueue::~ZDeliveryQueue() = default;

void ZDeliveryQueue::Enqueue(const ZReceivedMessage& p_stMessage)
{
    if (m_eMode == Mode::Off)
        return;
    m_hWaiting.append(p_stMessage);
    StartNext();
}

void ZDeliveryQueue::StartNext()
{
    while (!m_hWaiting.isEmpty() && Playing() < MaxPlaying) {
        const ZReceivedMessage stMessage = m_hWaiting.takeFirst();
        Play& stPlay = m_hPlaying.emplace_back();
        stPlay.m_sMsgID = stMessage.m_hIndex.m_sMsgID;
        stPlay.m_hManager = std::make_unique<ZCharaManager>(stMessage.m_hIndex, stMessage.m_sHeader, stMessage.m_sBody);
        stPlay.m_hManager->SetTickInterval(m_nTickInterval);
        // A std::list element keeps its address while others are added or erased, so the pointer
        // held by both lambdas stays valid until OnFinished erases this entry.
        Play* pPlay = &stPlay;
        connect(stPlay.m_hManager.get(), &ZCharaManager::Ticked, this, [this, pPlay] { OnTicked(*pPlay); });
        connect(stPlay.m_hManager.get(), &ZCharaManager::Finished, this, [this, pPlay] { OnFinished(pPlay); });
        stPlay.m_hManager->Play();
    }
}

void ZDeliveryQueue::OnTicked(Play& p_stPlay)
{
    ZCharaManager& hManager = *p_stPlay.m_hManager;
    if (!p_stPlay.m_bStarted) {
        p_stPlay.m_bStarted = true;
        emit DeliveryStarted(p_stPlay.m_sMsgID, hManager.Secret() != nullptr);
    }
    const quint32 nStatus = hManager.Status();
    const bool bStands = nStatus == ZCharaManager::Standing || nStatus == ZCharaManager::CompanionStanding;
    // The flag keeps ToDisappear to one call per play, although the manager may tick again while
    // it still stands.
    if (m_eMode == Mode::Dismiss && bStands && !p_stPlay.m_bSentBack) {
        p_stPlay.m_bSentBack = true;
        hManager.ToDisappear();
    }
}

void ZDeliveryQueue::OnFinished(Play* p_pPlay)
{
    // Copied first, because erasing the entry destroys the Play that p_pPlay points to.
    const QString sMsgID = p_pPlay->m_sMsgID;
    // A slot of Finished may delete the delivery; it is only unlinked here and goes once the
    // event loop is back.
    for (auto it = m_hPlaying.begin(); it != m_hPlaying.end(); ++it) {
        if (&*it == p_pPlay) {
            it->m_hManager.release()->deleteLater();
            m_hPlaying.erase(it);
            break;
        }
    }
    emit Delivered(sMsgID);
    StartNext();
}

void ZDeliveryQueue::SendAllBack()
{
    // Emptied first, so a play that ends finds nothing for StartNext to start.
    m_hWaiting.clear();
    for (Play& stPlay : m_hPlaying) {
        if (stPlay.m_hManager->Chara() && !stPlay.m_bSentBack) {
            stPlay.m_bSentBack = true;
            stPlay.m_hManager->ToDisappear();
        }
    }
}
