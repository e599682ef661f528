#pragma once

#include "ZMessageLibExport.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The one seam through which the library asks the user something: message boxes and the save
// dialog. The library calls ZDialogs::Instance(); tests install a ZDialogs of their own with
// ZDialogs::Replace to answer without a person, and get the previous one back when the guard
// they hold goes out of scope.
class ZM_EXPORT ZDialogs
{
public:
    struct MessageRequest
    {
        QString sCaption;
        QString sText;
        QMessageBox::Icon eIcon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons eButtons = QMessageBox::Ok;
        QMessageBox::StandardButton eDefault = QMessageBox::NoButton;
    };

    struct SaveRequest
    {
        QString sCaption;
        QString sSuggestedPath; // folder and file name offered first
        QString sFilter;        // Qt filter text, e.g. "All files (*)"
    };

    virtual ~ZDialogs() = default;

    // What a box that blocks nothing calls when it closes, with the button pressed.
    using MessageFinished = std::function<void(QMessageBox::StandardButton)>;

    // Shows a modal message box and returns the button pressed.
    virtual QMessageBox::StandardButton ShowMessage(QWidget* p_hParent, const MessageRequest& p_stRequest);
    // Opens a message box without a nested event loop and returns at once: the application's
    // other windows keep taking input, and p_fnFinished runs when the box closes. Each box
    // closes on its own, whatever other boxes are open.
    virtual void OpenMessage(QWidget* p_hParent, const MessageRequest& p_stRequest, MessageFinished p_fnFinished);
    // Asks for a file to save to; returns the chosen path, or a null text when cancelled.
    virtual QString GetSaveFileName(QWidget* p_hParent, const SaveRequest& p_stRequest);

    // The dialogs in force. Safe to call from the GUI thread only.
    static ZDialogs& Instance();

    // Puts p_hDialogs in force until the returned guard is destroyed.
    class Replacement
    {
    public:
        explicit Replacement(std::unique_ptr<ZDialogs> p_hDialogs);
        ~Replacement();
        Replacement(const Replacement&) = delete;
        Replacement& operator=(const Replacement&) = delete;

    private:
        std::unique_ptr<ZDialogs> m_hDialogs;
        ZDialogs* m_pPrevious;
    };
    [[nodiscard]] static std::unique_ptr<Replacement> Replace(std::unique_ptr<ZDialogs> p_hDialogs);
};
