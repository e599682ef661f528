#pragma once

#include <QList>
#include <QMap>
#include <QString>

class ZCharaManager;

// What the player does to a delivery while it plays: the operations a user would choose, at
// given ticks, and the moments worth a picture.
class ZPlayScript
{
public:
    // Talk, Stand, Disappear: the character's menu; Prompt: the companion's password gesture;
    // Password: typing a text into the password box and pressing Enter; Quote: the menu's quote.
    enum Operation { Talk, Stand, Disappear, Prompt, Password, Quote };

    // Operations at ticks counted from the start of the play (the first tick is 1).
    void At(int p_nTick, Operation p_eOperation) { m_hAt.insert(p_nTick, {p_eOperation, QString()}); }
    // Types p_sText into the password box at p_nTick and presses Enter.
    void PasswordAt(int p_nTick, const QString& p_sText) { m_hAt.insert(p_nTick, {Password, p_sText}); }
    bool IsEmpty() const { return m_hAt.isEmpty(); }
    // Without operations of its own the script makes the character talk a while after it first
    // stands, fall silent, and leave.
    void UseDefault() { m_bDefault = true; }

    // Called after every tick; gives the moment's caption when the stage is worth a picture now,
    // else a null text.
    QString AfterTick(ZCharaManager& p_hDelivery);

private:
    struct Step
    {
        Operation eOperation;
        QString sText;
    };
    void Perform(ZCharaManager& p_hDelivery, const Step& p_stStep);
    static void TypePassword(ZCharaManager& p_hDelivery, const QString& p_sText);

    QMultiMap<int, Step> m_hAt;
    bool m_bDefault = false;
    int m_nTick = 0;
    quint32 m_nLastState = 0xFFFFFFFF;
    int m_nTicksInState = 0;
    int m_nStandings = 0;
};
