#pragma once

#include "ZMessageLibExport.h"

#include <QString>

// One entry of the address book: a peer with its name, mail address and two network endpoints.
// A null text is absent. Setters of flag properties drop the "Is" of the property name.
class ZM_EXPORT ZAddress
{
public:
    ZAddress() = default;

    bool IsExistPanel() const { return m_bExistPanel; }
    void SetExistPanel(bool p_bValue) { m_bExistPanel = p_bValue; }

    qint32 SendDefault() const { return m_nSendDefault; }
    void SetSendDefault(qint32 p_nValue) { m_nSendDefault = p_nValue; }

    QString EmailAddress() const { return m_sEmailAddress; }
    void SetEmailAddress(const QString& p_sValue) { m_sEmailAddress = p_sValue; }

    qint32 PortSecondary() const { return m_nPortSecondary; }
    void SetPortSecondary(qint32 p_nValue) { m_nPortSecondary = p_nValue; }

    qint32 PortPrimary() const { return m_nPortPrimary; }
    void SetPortPrimary(qint32 p_nValue) { m_nPortPrimary = p_nValue; }

    // The peer's addresses as text, in whatever form the host resolves.
    QString IPSecondary() const { return m_sIPSecondary; }
    void SetIPSecondary(const QString& p_sValue) { m_sIPSecondary = p_sValue; }

    QString IPPrimary() const { return m_sIPPrimary; }
    void SetIPPrimary(const QString& p_sValue) { m_sIPPrimary = p_sValue; }

    QString Name() const { return m_sName; }
    void SetName(const QString& p_sValue) { m_sName = p_sValue; }

    friend bool operator==(const ZAddress&, const ZAddress&) = default;

private:
    bool m_bExistPanel = false;
    qint32 m_nSendDefault = 0;
    QString m_sEmailAddress;
    qint32 m_nPortSecondary = 0;
    qint32 m_nPortPrimary = 0;
    QString m_sIPSecondary;
    QString m_sIPPrimary;
    QString m_sName;
};
