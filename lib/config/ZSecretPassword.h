#pragma once

#include "ZMessageLibExport.h"

#include <QString>

// The maintenance password that opens a sealed message ("Setting/secretpassword.xml").
// In memory it is plain (null when absent); ZConfig encrypts it on the way to the file.
// Copying (the assignment operator) copies the password and returns the target.
class ZM_EXPORT ZSecretPassword
{
public:
    ZSecretPassword() = default;

    QString SecretPassword() const { return m_sSecretPassword; }
    void SetSecretPassword(const QString& p_sValue) { m_sSecretPassword = p_sValue; }

    friend bool operator==(const ZSecretPassword&, const ZSecretPassword&) = default;

private:
    QString m_sSecretPassword;
};
