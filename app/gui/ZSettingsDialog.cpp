/*
 * Shows one set of settings in a form and builds a fresh set from it on Save. The Save button goes
 * through SaveSettings, which checks the input, stores it and emits Saved; only a true result
 * closes the dialog, so a refusal leaves everything typed in place. Cancel closes it without
 * storing anything.
 */
#include "ZSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

// The fields start without a parent; adding them to the form layout makes the dialog their owner.
// Both password fields start with the stored password, so saving without touching them passes the
// comparison.
ZSettingsDialog::ZSettingsDialog(const ZMessengerSettings& p_stSettings, QWidget* p_hParent)
    : QDialog(p_hParent),
      m_hPort(new QSpinBox),
      m_hBind(new QLineEdit(p_stSettings.m_sBindAddress)),
      m_hName(new QLineEdit(p_stSettings.m_sName)),
      m_hSound(new QCheckBox(QStringLiteral("Play the door sound"))),
      m_hPassword(new QLineEdit(p_stSettings.m_sPassword)),
      m_hPasswordAgain(new QLineEdit(p_stSettings.m_sPassword))
{
    setWindowTitle(QStringLiteral("Settings — ZMessenger"));
    // The range has to come before the value: a new QSpinBox stops at 99, so a port of 8080 would
    // be cut to 99.
    m_hPort->setRange(1, 65535);
    m_hPort->setValue(p_stSettings.m_nPort);
    m_hBind->setToolTip(QStringLiteral("127.0.0.1 keeps the messenger to this machine; a LAN address opens it to others."));
    m_hSound->setChecked(p_stSettings.m_bSound);
    m_hPassword->setEchoMode(QLineEdit::Password);
    m_hPasswordAgain->setEchoMode(QLineEdit::Password);

    auto* hButtons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    connect(hButtons, &QDialogButtonBox::accepted, this, [this] {
        if (SaveSettings())
            accept();
    });
    connect(hButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* hForm = new QFormLayout(this);
    hForm->addRow(QStringLiteral("Port:"), m_hPort);
    hForm->addRow(QStringLiteral("Listen on:"), m_hBind);
    hForm->addRow(QStringLiteral("Name:"), m_hName);
    hForm->addRow(QString(), m_hSound);
    hForm->addRow(QStringLiteral("Maintenance password:"), m_hPassword);
    hForm->addRow(QStringLiteral("Again:"), m_hPasswordAgain);
    hForm->addRow(new QLabel(QStringLiteral("Port and address take effect at the next start.")));
    hForm->addRow(hButtons);
}

bool ZSettingsDialog::SaveSettings()
{
    QString sProblem;
    // Only a literal IPv4 or IPv6 address parses, so a host name or an empty field is refused.
    if (QHostAddress(m_hBind->text().trimmed()).isNull())
        sProblem = QStringLiteral("%1 is not an IP address.").arg(m_hBind->text());
    else if (m_hPassword->text() != m_hPasswordAgain->text())
        sProblem = QStringLiteral("The two passwords differ.");
    if (!sProblem.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("ZMessenger"), sProblem);
        return false;
    }
    ZMessengerSettings stSettings;
    // The spin box range of 1 to 65535 makes this narrowing lossless.
    stSettings.m_nPort = static_cast<quint16>(m_hPort->value());
    stSettings.m_sBindAddress = m_hBind->text().trimmed();
    stSettings.m_sName = m_hName->text().trimmed();
    stSettings.m_bSound = m_hSound->isChecked();
    // Unlike the address and name, the password is not trimmed, so spaces at its ends count.
    stSettings.m_sPassword = m_hPassword->text();
    if (!stSettings.Save(sProblem)) {
        QMessageBox::warning(this, QStringLiteral("ZMessenger"), sProblem);
        return false;
    }
    // A directly connected slot runs before the dialog closes.
    emit Saved(stSettings);
    return true;
}
