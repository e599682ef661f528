#pragma once

#include "ZMessageLibExport.h"

#include <QString>

// The POP mailbox the host polls ("Setting/pop.xml"). In memory the password is plain; ZConfig
// encrypts it on the way to the file. The host options are stored and nothing else.
// A null text is absent. Setters of flag properties drop the "Is" of the property name.
// Copying (the assignment operator) copies every field and returns the target.
class ZM_EXPORT ZPopSetting
{
public:
    ZPopSetting() = default;

    bool IsFromCheck() const { return m_bFromCheck; }
    void SetFromCheck(bool p_bValue) { m_bFromCheck = p_bValue; }

    bool IsDeleteZMessage() const { return m_bDeleZMessage; }
    void SetDeleteZMessage(bool p_bValue) { m_bDeleZMessage = p_bValue; }

    bool IsAlert() const { return m_bAlert; }
    void SetAlert(bool p_bValue) { m_bAlert = p_bValue; }

    QString Password() const { return m_sPassword; }
    void SetPassword(const QString& p_sValue) { m_sPassword = p_sValue; }

    QString User() const { return m_sUser; }
    void SetUser(const QString& p_sValue) { m_sUser = p_sValue; }

    // The polling interval; its unit is the host's.
    qint32 PollingTime() const { return m_nPollingTime; }
    void SetPollingTime(qint32 p_nValue) { m_nPollingTime = p_nValue; }

    bool IsPopOverSSL() const { return m_bPopOverSSL; }
    void SetPopOverSSL(bool p_bValue) { m_bPopOverSSL = p_bValue; }

    qint32 PortNumber() const { return m_nPortNumber; }
    void SetPortNumber(qint32 p_nValue) { m_nPortNumber = p_nValue; }

    QString PopServer() const { return m_sPopServer; }
    void SetPopServer(const QString& p_sValue) { m_sPopServer = p_sValue; }

    bool IsPopCheck() const { return m_bPopCheck; }
    void SetPopCheck(bool p_bValue) { m_bPopCheck = p_bValue; }

    friend bool operator==(const ZPopSetting&, const ZPopSetting&) = default;

private:
    bool m_bFromCheck = false;
    bool m_bDeleZMessage = false;
    bool m_bAlert = false;
    QString m_sPassword;
    QString m_sUser;
    qint32 m_nPollingTime = 30;
    bool m_bPopOverSSL = false;
    qint32 m_nPortNumber = 0;
    QString m_sPopServer;
    bool m_bPopCheck = false;
};
