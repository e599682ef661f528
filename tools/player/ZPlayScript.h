#pragma once

#include <QList>
#include <QMap>

class ZCharaManager;

// What the player does to a delivery while it plays: the operations a user would choose, at
// given ticks, and the moments worth a picture.
class ZPlayScript
{
public:
    enum Operation { Talk, Stand, Disappear };

    // Operations at ticks counted from the start of the play (the first tick is 1).
    void At(int p_nTick, Operation p_eOperation) { m_hAt.insert(p_nTick, p_eOperation); }
    bool IsEmpty() const { return m_hAt.isEmpty(); }
    // Without operations of its own the script makes the character talk a while after it first
    // stands, fall silent, and leave.
    void UseDefault() { m_bDefault = true; }

    // Called after every tick; gives the moment's caption when the stage is worth a picture now,
    // else a null text.
    QString AfterTick(ZCharaManager& p_hDelivery);

private:
    void Perform(ZCharaManager& p_hDelivery, Operation p_eOperation);

    QMultiMap<int, Operation> m_hAt;
    bool m_bDefault = false;
    int m_nTick = 0;
    quint32 m_nLastState = 0xFFFFFFFF;
    int m_nTicksInState = 0;
    int m_nStandings = 0;
};
