#pragma once

#include "platform/ZDialogs.h"

// Dialogs for a program without a display, where nobody could answer a message box: the box's
// caption and text go to the error output and the default button (else OK) is the answer; a
// save dialog is cancelled. The tools put it in force when they run offscreen.
class ZPrintedDialogs : public ZDialogs
{
public:
    QMessageBox::StandardButton ShowMessage(QWidget* p_hParent, const MessageRequest& p_stRequest) override;
    // The box is printed and answered at once, like ShowMessage.
    void OpenMessage(QWidget* p_hParent, const MessageRequest& p_stRequest, MessageFinished p_fnFinished) override;
    QString GetSaveFileName(QWidget* p_hParent, const SaveRequest& p_stRequest) override;
};
