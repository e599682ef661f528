#pragma once

#include "ZMessengerSettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

// The person's settings: port, bind address, name, door sound and maintenance password (typed
// twice). Port and address take effect at the next start. GUI thread.
class ZSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZSettingsDialog(const ZMessengerSettings& p_stSettings, QWidget* p_hParent = nullptr);

    // Checks and saves; false (the dialog stays open) with a message box when it cannot.
    bool SaveSettings();

    QSpinBox* Port() const { return m_hPort; }
    QLineEdit* BindAddress() const { return m_hBind; }
    QLineEdit* Name() const { return m_hName; }
    QCheckBox* Sound() const { return m_hSound; }
    QLineEdit* Password() const { return m_hPassword; }
    QLineEdit* PasswordAgain() const { return m_hPasswordAgain; }

signals:
    void Saved(const ZMessengerSettings& p_stSettings);

private:
    QSpinBox* m_hPort;
    QLineEdit* m_hBind;
    QLineEdit* m_hName;
    QCheckBox* m_hSound;
    QLineEdit* m_hPassword;
    QLineEdit* m_hPasswordAgain;
};
