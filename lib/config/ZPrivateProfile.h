#pragma once

#include "ZMessageLibExport.h"

#include <QString>

// The user's own identity and outgoing mail settings ("Setting/privateprofile.xml").
// In memory the SMTP password is plain; ZConfig encrypts it on the way to the file.
// A null text is absent. Setters of flag properties drop the "Is" of the property name.
// Copying (the assignment operator) copies every field and returns the target.
class ZM_EXPORT ZPrivateProfile
{
public:
    ZPrivateProfile() = default;

    QString SmtpPassword() const { return m_sSmtpPassword; }
    void SetSmtpPassword(const QString& p_sValue) { m_sSmtpPassword = p_sValue; }

    QString SmtpUser() const { return m_sSmtpUser; }
    void SetSmtpUser(const QString& p_sValue) { m_sSmtpUser = p_sValue; }

    bool IsSmtpAuth() const { return m_bSmtpAuth; }
    void SetSmtpAuth(bool p_bValue) { m_bSmtpAuth = p_bValue; }

    bool IsSmtpOverSSL() const { return m_bSmtpOverSSL; }
    void SetSmtpOverSSL(bool p_bValue) { m_bSmtpOverSSL = p_bValue; }

    qint32 SmtpPortNumber() const { return m_nSmtpPort; }
    void SetSmtpPortNumber(qint32 p_nValue) { m_nSmtpPort = p_nValue; }

    QString SmtpServer() const { return m_sSmtpServer; }
    void SetSmtpServer(const QString& p_sValue) { m_sSmtpServer = p_sValue; }

    bool UseSmtp() const { return m_bUseSmtp; }
    void SetUseSmtp(bool p_bValue) { m_bUseSmtp = p_bValue; }

    QString EmailAddress() const { return m_sEmailAddress; }
    void SetEmailAddress(const QString& p_sValue) { m_sEmailAddress = p_sValue; }

    QString Name() const { return m_sName; }
    void SetName(const QString& p_sValue) { m_sName = p_sValue; }

    friend bool operator==(const ZPrivateProfile&, const ZPrivateProfile&) = default;

private:
    QString m_sSmtpPassword;
    QString m_sSmtpUser;
    bool m_bSmtpAuth = false;
    bool m_bSmtpOverSSL = false;
    qint32 m_nSmtpPort = 0;
    QString m_sSmtpServer;
    bool m_bUseSmtp = false;
    QString m_sEmailAddress;
    QString m_sName;
};
