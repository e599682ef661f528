#pragma once

#include "ZOutgoingMessage.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class ZMessengerHost;
class ZMsgEditHome;
class ZTabCtrl;

// One message being written: the recipient (from the address book or typed as host:port), the
// character that delivers it with its icon, the door side, the sealed flag, and the body as
// plain text, rich text (with its toolbar) or HTML on the three compose pages of a tab control,
// each an editor with its attachment list; the selected page is what is sent. Send
// hands it to the host; a failed send says why and keeps everything as composed. Closes itself
// once the message went out. GUI thread.
class ZComposeWindow : public QWidget
{
    Q_OBJECT

public:
    ZComposeWindow(ZMessengerHost& p_hHost, const ZOutgoingMessage& p_stTemplate, QWidget* p_hParent = nullptr);

    // Writes to p_sTo (host:port), shown as p_sToName when that is given.
    void SetRecipient(const QString& p_sTo, const QString& p_sToName);
    // Starts the plain-text page with p_sQuote, each line marked as quoted.
    void SetQuote(const QString& p_sQuote);
    // The message as composed now; none with the reason when it cannot be sent as it is.
    std::optional<ZOutgoingMessage> Message(QString& p_sReason) const;
    void Send();

    // The parts, for tests.
    QComboBox* Recipient() const { return m_hRecipient; }
    QComboBox* Character() const { return m_hCharacter; }
    QComboBox* Door() const { return m_hDoor; }
    QCheckBox* Sealed() const { return m_hSealed; }
    ZTabCtrl* Pages() const { return m_hPages; }
    // The page editor of a stored body type (0 HTML, 1 text, 4 rich), null when closed.
    ZMsgEditHome* Editor(qint32 p_nBodyType) const;
    void SelectPage(qint32 p_nBodyType);
    QLabel* Status() const { return m_hStatus; }

signals:
    // The send ended; p_bOk when the receiver took the message.
    void SendFinished(bool p_bOk, const QString& p_sReason);

private:
    void FillRecipients();
    void AddRecipient(const QString& p_sTo, const QString& p_sToName);
    void FillCharacters();
    void AddAttachments();
    ZMsgEditHome* CurrentEditor() const;

    ZMessengerHost& m_hHost;
    ZOutgoingMessage m_stTemplate;
    QComboBox* m_hRecipient = nullptr;
    QComboBox* m_hCharacter = nullptr;
    QComboBox* m_hDoor = nullptr;
    QCheckBox* m_hSealed = nullptr;
    ZTabCtrl* m_hPages = nullptr;
    QPushButton* m_hSend = nullptr;
    QLabel* m_hStatus = nullptr;
};
