/*
 * Builds the form for one message and turns it into a ZOutgoingMessage for the host to send. The
 * template given to the constructor supplies what the form does not ask for, and the combo boxes
 * keep the values to send in their item data, behind the visible text. Message gathers the form
 * into a copy of the template; Send hands that copy to the host and leaves the result to a
 * callback. Closing deletes the window, so the callback first checks that it still exists.
 */
#include "ZComposeWindow.h"

#include "ZAddressBook.h"
#include "ZMessengerHost.h"

#include "edit/ZMsgEditHome.h"
#include "edit/ZTabCtrl.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "platform/ZImageList.h"
#include "plugin/ZPluginManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The pages in their order, by the stored body type each one writes.
constexpr ZMsgEditHome::ZMsgEditBodyType m_arrPages[] = {
    ZMsgEditHome::ZMsgEditBodyType::Text, ZMsgEditHome::ZMsgEditBodyType::Rich, ZMsgEditHome::ZMsgEditBodyType::Html};

// The page images the tab control takes: 0 text, 1 rich, 2 HTML.
std::shared_ptr<ZImageList> PageImages(const QStyle* p_hStyle)
{
    auto hImages = std::make_shared<ZImageList>();
    for (const QStyle::StandardPixmap ePixmap : {QStyle::SP_FileIcon, QStyle::SP_FileDialogContentsView, QStyle::SP_DriveNetIcon})
        hImages->Add(p_hStyle->standardIcon(ePixmap).pixmap(16, 16));
    return hImages;
}

} // namespace

ZComposeWindow::ZComposeWindow(ZMessengerHost& p_hHost, const ZOutgoingMessage& p_stTemplate, QWidget* p_hParent)
    : QWidget(p_hParent), m_hHost(p_hHost), m_stTemplate(p_stTemplate)
{
    // The window frees itself on close, so whoever keeps a pointer to it needs a QPointer, as the
    // callback in Send has.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("New message — ZMessenger"));
    resize(560, 480);

    m_hRecipient = new QComboBox;
    m_hRecipient->setEditable(true);
    m_hRecipient->setToolTip(QStringLiteral("A name from the address book, or host:port"));
    m_hCharacter = new QComboBox;
    m_hDoor = new QComboBox;
    m_hDoor->addItem(QStringLiteral("Left"), 0);
    m_hDoor->addItem(QStringLiteral("Right"), 2);
    m_hSealed = new QCheckBox(QStringLiteral("Sealed (opens with the receiver's maintenance password)"));
    FillRecipients();
    FillCharacters();

    auto* hForm = new QFormLayout;
    hForm->addRow(QStringLiteral("To:"), m_hRecipient);
    hForm->addRow(QStringLiteral("Character:"), m_hCharacter);
    hForm->addRow(QStringLiteral("Door:"), m_hDoor);
    hForm->addRow(QString(), m_hSealed);

    m_hPages = new ZTabCtrl;
    m_hPages->SetImageListTab(PageImages(style()));
    // SelectedEditor is taken to be the page just added, so the header has to be set before the
    // next page is added. The first page is selected again after the loop.
    for (const ZMsgEditHome::ZMsgEditBodyType eType : m_arrPages) {
        m_hPages->AddTabPage(static_cast<qint32>(eType));
        m_hPages->SelectedEditor()->SetHeader(QStringLiteral("From: %1").arg(m_stTemplate.m_sFromName));
    }
    m_hPages->SetSelectedIndex(0);

    auto* hAttach = new QPushButton(QStringLiteral("&Attach..."));
    connect(hAttach, &QPushButton::clicked, this, &ZComposeWindow::AddAttachments);
    m_hSend = new QPushButton(QStringLiteral("&Send"));
    m_hSend->setDefault(true);
    connect(m_hSend, &QPushButton::clicked, this, &ZComposeWindow::Send);
    m_hStatus = new QLabel;
    auto* hButtons = new QHBoxLayout;
    hButtons->addWidget(hAttach);
    hButtons->addWidget(m_hStatus, 1);
    hButtons->addWidget(m_hSend);

    auto* hLayout = new QVBoxLayout(this);
    hLayout->addLayout(hForm);
    hLayout->addWidget(m_hPages, 1);
    hLayout->addLayout(hButtons);
}

void ZComposeWindow::FillRecipients()
{
    for (const ZAddressBook::Entry& stEntry : ZAddressBook::Load())
        AddRecipient(stEntry.m_stAddress.ToString(), stEntry.m_sName);
    // A combo box selects the first item it is given. Clearing that keeps a new message from being
    // addressed to the first entry of the book without a choice.
    m_hRecipient->setCurrentIndex(-1);
}

void ZComposeWindow::FillCharacters()
{
    const auto hIndex = ZPluginManager::GetCharaIndex();
    ZPluginManager hPlugins;
    for (const ZCharaIndex& stEntry : hIndex.value_or(QList<ZCharaIndex>())) {
        // A character whose plugin does not open is left out, so it cannot be chosen for a
        // message.
        if (!hPlugins.OpenPlugin(stEntry.m_sName))
            continue;
        // The list shows the name the plugin gives itself, but the item data holds the name from
        // the index, which is what Message sends.
        m_hCharacter->addItem(QIcon(QPixmap::fromImage(hPlugins.GetIcon())), hPlugins.GetName(), stEntry.m_sName);
    }
    // With no character to list, the default plugin's name still goes into the item data, so
    // Message has a name to send.
    if (m_hCharacter->count() == 0)
        m_hCharacter->addItem(QStringLiteral("(default)"), ZPluginManager::GetDefaultPluginName());
}

ZMsgEditHome* ZComposeWindow::Editor(qint32 p_nBodyType) const
{
    // Looks the page up by the body type its editor writes and not by its position, because
    // positions shift once a page is closed.
    for (int i = 0; i < m_hPages->TabPages().Count(); ++i) {
        auto* hEditor = qobject_cast<ZMsgEditHome*>(m_hPages->TabPages().Item(i)->Ctrl());
        if (hEditor && static_cast<qint32>(hEditor->BodyType()) == p_nBodyType)
            return hEditor;
    }
    return nullptr;
}

void ZComposeWindow::SelectPage(qint32 p_nBodyType)
{
    for (int i = 0; i < m_hPages->TabPages().Count(); ++i) {
        // For a closed page Editor returns null, which matches no page that has a control, so the
        // selection stays as it was.
        if (m_hPages->TabPages().Item(i)->Ctrl() == Editor(p_nBodyType))
            m_hPages->SetSelectedIndex(i);
    }
}

ZMsgEditHome* ZComposeWindow::CurrentEditor() const
{
    return m_hPages->SelectedEditor();
}

void ZComposeWindow::SetRecipient(const QString& p_sTo, const QString& p_sToName)
{
    // A bare address goes in as typed text, which Message parses as host:port and sends without a
    // name.
    if (p_sToName.isEmpty()) {
        m_hRecipient->setEditText(p_sTo);
        return;
    }
    AddRecipient(p_sTo, p_sToName);
    // The entry just added is the last one. It is selected even if the address book already lists
    // the same address, so that the given name is used.
    m_hRecipient->setCurrentIndex(m_hRecipient->count() - 1);
}

void ZComposeWindow::AddRecipient(const QString& p_sTo, const QString& p_sToName)
{
    // Message expects exactly these two strings in this order, address then name. Passing both to
    // one arg call fills the places in a single pass, so a name containing %2 is not filled in
    // again.
    m_hRecipient->addItem(QStringLiteral("%1 — %2").arg(p_sToName, p_sTo), QStringList{p_sTo, p_sToName});
}

void ZComposeWindow::SetQuote(const QString& p_sQuote)
{
    // The pair \r\n stands first in the pattern so that it counts as one break. A quote of a\r\nb
    // becomes "> a" and "> b", each ending in CR LF, and the answer starts on the line below.
    QStringList hLines = p_sQuote.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (QString& sLine : hLines)
        sLine.prepend(QStringLiteral("> "));
    // Needs the plain-text page to be open, as it is just after construction, when
    // ZMessengerApp::Compose calls this.
    Editor(1)->SetBody(hLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    SelectPage(1);
}

void ZComposeWindow::AddAttachments()
{
    const QStringList hFiles = QFileDialog::getOpenFileNames(this, QStringLiteral("Attach files"));
    // A cancelled dialog gives an empty list. The files go to the selected page's editor alone, so
    // they are not sent if another page is selected at the time of sending.
    if (!hFiles.isEmpty() && CurrentEditor())
        CurrentEditor()->AddAttach(hFiles);
}

std::optional<ZOutgoingMessage> ZComposeWindow::Message(QString& p_sReason) const
{
    // The sender's name, the reply port and the balloon size stay as the template has them; the
    // other fields are overwritten below.
    ZOutgoingMessage stMessage = m_stTemplate;
    const QStringList hChosen = m_hRecipient->currentData().toStringList();
    const bool bFromBook = m_hRecipient->currentIndex() >= 0 && m_hRecipient->currentText() == m_hRecipient->itemText(m_hRecipient->currentIndex());
    const QString sTo = bFromBook && hChosen.size() == 2 ? hChosen[0] : m_hRecipient->currentText();
    const std::optional<ZPeerAddress> stTo = ZPeerAddress::Parse(sTo);
    if (!stTo) {
        p_sReason = QStringLiteral("Choose a recipient from the address book or type host:port.");
        return std::nullopt;
    }
    stMessage.m_stTo = *stTo;
    stMessage.m_sToName = bFromBook && hChosen.size() == 2 ? hChosen[1] : QString();
    const ZMsgEditHome* hEditor = CurrentEditor();
    stMessage.m_nBodyType = static_cast<qint32>(hEditor->BodyType());
    stMessage.m_sBody = hEditor->GetBody();
    stMessage.m_hAttachFiles = hEditor->GetAttachFiles().value_or(QStringList());
    stMessage.m_sPluginName = m_hCharacter->currentData().toString();
    stMessage.m_nSpeed = m_hDoor->currentData().toInt();
    stMessage.m_bSealed = m_hSealed->isChecked();
    return stMessage;
}

void ZComposeWindow::Send()
{
    QString sReason;
    const std::optional<ZOutgoingMessage> stMessage = Message(sReason);
    if (!stMessage) {
        QMessageBox::warning(this, QStringLiteral("ZMessenger"), sReason);
        return;
    }
    // Keeps a second click from sending the same message again while the first send is under way;
    // the callback enables the button again.
    m_hSend->setEnabled(false);
    m_hStatus->setText(QStringLiteral("Sending to %1...").arg(stMessage->m_stTo.ToString()));
    m_hHost.SendInBackground(*stMessage, [self = QPointer<ZComposeWindow>(this)](const ZMessageClient::Result& p_stResult) {
        if (!self)
            return;
        self->m_hSend->setEnabled(true);
        self->m_hStatus->setText(p_stResult.m_bOk ? QStringLiteral("Sent.") : p_stResult.m_sReason);
        // Emitted before the message boxes, which block until dismissed, so listeners learn the
        // result without waiting for the user.
        emit self->SendFinished(p_stResult.m_bOk, p_stResult.m_sReason);
        if (!p_stResult.m_bOk) {
            QMessageBox::warning(self, QStringLiteral("ZMessenger"),
                                 QStringLiteral("The message was not sent.\n%1").arg(p_stResult.m_sReason));
            return;
        }
        // A send that succeeded can still carry a reason; it is shown before the window closes.
        if (!p_stResult.m_sReason.isEmpty())
            QMessageBox::warning(self, QStringLiteral("ZMessenger"), p_stResult.m_sReason);
        self->close();
    });
}
