/*
 * Shows message boxes and the save dialog through Qt, and keeps one pointer to the ZDialogs object
 * in force. Instance reads that pointer, while a Replacement guard redirects it and later restores
 * what it found. Nested guards must therefore be destroyed in reverse order of creation.
 */
#include "platform/ZDialogs.h"

#include <QFileDialog>

namespace {

// Returns the pointer by reference so that a guard can assign to it. The default object is created
// on first use.
ZDialogs*& Current()
{
    static ZDialogs s_hDefault;
    static ZDialogs* s_pCurrent = &s_hDefault;
    return s_pCurrent;
}

} // namespace

QMessageBox::StandardButton ZDialogs::ShowMessage(QWidget* p_hParent, const MessageRequest& p_stRequest)
{
    QMessageBox box(p_stRequest.eIcon, p_stRequest.sCaption, p_stRequest.sText, p_stRequest.eButtons, p_hParent);
    // The texts carry message bodies and file names: shown as HTML, they could load local files.
    box.setTextFormat(Qt::PlainText);
    if (p_stRequest.eDefault != QMessageBox::NoButton)
        box.setDefaultButton(p_stRequest.eDefault);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ZDialogs::OpenMessage(QWidget* p_hParent, const MessageRequest& p_stRequest, MessageFinished p_fnFinished)
{
    auto* hBox = new QMessageBox(p_stRequest.eIcon, p_stRequest.sCaption, p_stRequest.sText, p_stRequest.eButtons, p_hParent);
    if (p_stRequest.eDefault != QMessageBox::NoButton)
        hBox->setDefaultButton(p_stRequest.eDefault);
    // Modeless: a box pauses only what waits for its answer, never the other windows.
    hBox->setWindowModality(Qt::NonModal);
    hBox->setAttribute(Qt::WA_DeleteOnClose);
    // The box is also the connection's context, and the lambda owns the callback, so both last as
    // long as the box. An empty callback is allowed.
    QObject::connect(hBox, &QMessageBox::finished, hBox, [hBox, fnFinished = std::move(p_fnFinished)](int) {
        if (fnFinished)
            fnFinished(hBox->standardButton(hBox->clickedButton()));
    });
    hBox->show();
}

QString ZDialogs::GetSaveFileName(QWidget* p_hParent, const SaveRequest& p_stRequest)
{
    return QFileDialog::getSaveFileName(p_hParent, p_stRequest.sCaption, p_stRequest.sSuggestedPath, p_stRequest.sFilter);
}

ZDialogs& ZDialogs::Instance()
{
    return *Current();
}

ZDialogs::Replacement::Replacement(std::unique_ptr<ZDialogs> p_hDialogs)
    : m_hDialogs(std::move(p_hDialogs)), m_pPrevious(Current())
{
    // The previous pointer was saved in the initialiser list, before this line overwrites it.
    Current() = m_hDialogs.get();
}

ZDialogs::Replacement::~Replacement()
{
    // Runs before the members are destroyed, so the pointer has left the replacement by the time
    // that object is deleted.
    Current() = m_pPrevious;
}

std::unique_ptr<ZDialogs::Replacement> ZDialogs::Replace(std::unique_ptr<ZDialogs> p_hDialogs)
{
    return std::make_unique<Replacement>(std::move(p_hDialogs));
}
