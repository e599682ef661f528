// The sealed message's gate: while the companion stands beside the character, the message stays
// closed. Its gestures show and hide a password prompt in the balloon; the maintenance password
// of the user's settings sends the companion away, and the delivery goes on as an ordinary one.
// The password entered is compared and forgotten: it is never traced or shown.
#include "stage/ZCharaManager.h"

#include "config/ZConfig.h"
#include "config/ZTraceScope.h"
#include "edit/ZMsgEditHome.h"
#include "stage/ZBalloon.h"
#include "stage/ZChara.h"
#include "stage/ZSecret.h"

#include <QLineEdit>

#include <optional>

void ZCharaManager::OnDblClickSecret(QPoint p_ptPosition)
{
    ZTraceScope scope("ZCharaManager::OnDblClickSecret");
    // The upper 25 rows open or close the prompt; the lowest 7 send the pair back.
    if (p_ptPosition.y() > 24)
        ToDisappear();
    else
        PasswordStatusChange();
}

void ZCharaManager::SecretContextSelect(qint32 nType)
{
    if (nType == ZSecretMenu_Password)
        PasswordStatusChange();
    else
        ToDisappear();
}

void ZCharaManager::PasswordStatusChange()
{
    if (!m_hSecret)
        return; // opened already: there is no gate any more
    switch (m_nInputPassword) {
    case 0: // first request: the next tick switches the editor to the prompt
        m_nInputPassword = 2;
        m_nCount = 549;
        break;
    case 1: // hidden: fade the prompt in again
        m_nBalloonStatus = 1;
        m_nInputPassword = 2;
        break;
    default: // shown: fade it out
        m_nBalloonStatus = 2;
        m_hChara->SetStatus(CompanionStanding);
        m_nCount = 552;
        m_nOpaCount = 0;
        m_nInputPassword = 1;
        break;
    }
}

void ZCharaManager::EnterPasswordMode()
{
    ZMsgEditHome* hEditor = m_hBalloon->MsgEditHome();
    connect(hEditor, &ZMsgEditHome::hPassTextEnter, this, &ZCharaManager::PassEnter, Qt::UniqueConnection);
    hEditor->ChangeModePass(true);
    // The tick adds one: the next finds 551, the password balloon.
    m_nCount = 550;
}

void ZCharaManager::PassEnter(const QString& p_sPassText)
{
    // No gate, or the wrong-password box still open: nothing to test.
    if (!m_hSecret || IsPaused())
        return;
    // Read anew at every try, so a changed setting applies at once; none stored means empty.
    std::optional<ZSecretPassword> hStored;
    ZConfig::GetSecretPassword(hStored);
    const QString sExpected = hStored ? hStored->SecretPassword() : QString();
    if (p_sPassText != sExpected) {
        OpenBox({QStringLiteral("ZelvoMessenger"), QStringLiteral("パスワードがマチガットルブプレ"), QMessageBox::Warning,
                 QMessageBox::Ok});
        return;
    }
    DropSecret();
    ZMsgEditHome* hEditor = m_hBalloon->MsgEditHome();
    hEditor->ChangeModePass(false);
    hEditor->PassText()->clear();
    // The next tick still stands (now alone) and moves on to 150: the small balloon.
    m_nCount = 149;
    m_hChara->SetOpacity(1);
}

void ZCharaManager::DropSecret()
{
    m_hSecret->hide();
    // Deleted once the events under way have been delivered: a gesture of the companion may
    // be what led here.
    m_hSecret.release()->deleteLater();
}
