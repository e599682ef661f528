#include "ZDeliveryQueue.h"

#include "stage/ZCharaManager.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <memory>

ZDeliveryQueue::ZDeliveryQueue(QObject* p_hParent) : QObject(p_hParent) {}

ZDeliveryQueue::~ZDeliveryQueue()
{
    m_hWaiting.clear();
    Finish(5000);
    JoinLeaving(2000);
    // Threads still running after the wait are left to end with the process.
    for (auto& hPlay : m_hPlaying)
        hPlay->m_hThread.detach();
    for (Leaving& stLeaving : m_hLeaving)
        stLeaving.m_hThread.detach();
}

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
        auto hPlay = std::make_unique<Play>();
        Play* pPlay = hPlay.get();
        pPlay->m_sMsgID = stMessage.m_hIndex.m_sMsgID;
        pPlay->m_hManager = new ZCharaManager(stMessage.m_hIndex, stMessage.m_sHeader, stMessage.m_sBody);
        pPlay->m_hManager->SetTickInterval(m_nTickInterval);
        auto hStarted = std::make_shared<std::pair<bool, bool>>(false, false);
        connect(pPlay->m_hManager, &ZCharaManager::Ticked, this,
                [this, pPlay, hStarted] { OnTicked(pPlay, hStarted->first, hStarted->second); });
        connect(pPlay->m_hManager, &ZCharaManager::Finished, this, [this, pPlay] { OnFinished(pPlay); });
        m_hPlaying.push_back(std::move(hPlay));
        ZCharaManager* hManager = pPlay->m_hManager;
        pPlay->m_hThread = std::thread([hManager, bDone = pPlay->m_bThreadDone] {
            ZCharaManager::CharaStartThread(hManager);
            *bDone = true;
        });
    }
}

void ZDeliveryQueue::OnTicked(Play* p_pPlay, bool& p_bStarted, bool& p_bDismissed)
{
    ZCharaManager* hManager = p_pPlay->m_hManager;
    if (!p_bStarted) {
        p_bStarted = true;
        emit DeliveryStarted(p_pPlay->m_sMsgID, hManager->Secret() != nullptr);
    }
    const quint32 nStatus = hManager->Status();
    const bool bStands = nStatus == ZCharaManager::Standing || nStatus == ZCharaManager::CompanionStanding;
    if (m_eMode == Mode::Dismiss && bStands && !p_bDismissed) {
        p_bDismissed = true;
        hManager->ToDisappear();
    }
}

void ZDeliveryQueue::OnFinished(Play* p_pPlay)
{
    // The manager is deleted by its thread right after this signal; only the thread stays ours.
    const QString sMsgID = p_pPlay->m_sMsgID;
    for (auto it = m_hPlaying.begin(); it != m_hPlaying.end(); ++it) {
        if (it->get() == p_pPlay) {
            m_hLeaving.push_back({std::move((*it)->m_hThread), (*it)->m_bThreadDone});
            m_hPlaying.erase(it);
            break;
        }
    }
    JoinLeaving();
    emit Delivered(sMsgID);
    StartNext();
}

void ZDeliveryQueue::JoinLeaving(int p_nTimeoutMs)
{
    QElapsedTimer hClock;
    hClock.start();
    auto fnAllDone = [this] {
        return std::all_of(m_hLeaving.begin(), m_hLeaving.end(), [](const Leaving& s) { return s.m_bThreadDone->load(); });
    };
    while (p_nTimeoutMs > 0 && !fnAllDone() && hClock.elapsed() < p_nTimeoutMs) {
        QEventLoop hLoop;
        QTimer::singleShot(10, &hLoop, &QEventLoop::quit);
        hLoop.exec();
    }
    for (auto it = m_hLeaving.begin(); it != m_hLeaving.end();) {
        if (it->m_bThreadDone->load()) {
            it->m_hThread.join();
            it = m_hLeaving.erase(it);
        } else {
            ++it;
        }
    }
}

bool ZDeliveryQueue::Finish(int p_nTimeoutMs)
{
    for (auto& hPlay : m_hPlaying) {
        if (hPlay->m_hManager->Chara())
            hPlay->m_hManager->ToDisappear();
    }
    QElapsedTimer hClock;
    hClock.start();
    while (!m_hPlaying.empty() && hClock.elapsed() < p_nTimeoutMs) {
        QEventLoop hLoop;
        QTimer::singleShot(50, &hLoop, &QEventLoop::quit);
        hLoop.exec();
    }
    return m_hPlaying.empty();
}
