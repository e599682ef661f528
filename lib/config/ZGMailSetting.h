#pragma once

#include "ZMessageLibExport.h"

#include <QString>

// The GMail mailbox the host polls ("Setting/gmail.xml"). The host writes the file itself;
// the library only reads it and hands the password back exactly as stored.
// A null text is absent. Setters of flag properties drop the "Is" of the property name.
class ZM_EXPORT ZGMailSetting
{
public:
    ZGMailSetting() = default;

    QString Password() const { return m_sPassword; }
    void SetPassword(const QString& p_sValue) { m_sPassword = p_sValue; }

    QString User() const { return m_sUser; }
    void SetUser(const QString& p_sValue) { m_sUser = p_sValue; }

    // The polling interval; its unit is the host's.
    qint32 PollingTime() const { return m_nPollingTime; }
    void SetPollingTime(qint32 p_nValue) { m_nPollingTime = p_nValue; }

    bool IsGMailCheck() const { return m_bGMailCheck; }
    void SetGMailCheck(bool p_bValue) { m_bGMailCheck = p_bValue; }

    friend bool operator==(const ZGMailSetting&, const ZGMailSetting&) = default;

private:
    QString m_sPassword;
    QString m_sUser;
    qint32 m_nPollingTime = 30;
    bool m_bGMailCheck = false;
};
