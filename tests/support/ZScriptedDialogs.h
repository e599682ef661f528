#pragma once

#include "platform/ZDialogs.h"

#include <QList>

#include <functional>

// Answers every question from two functions and remembers what was asked; for tests. A box
// opened with OpenMessage is answered at once, or, while m_bHoldBoxes is set, kept open until
// AnswerBox closes it.
class ZScriptedDialogs : public ZDialogs
{
public:
    std::function<QMessageBox::StandardButton(const MessageRequest&)> m_fnMessage =
        [](const MessageRequest& r) { return r.eDefault != QMessageBox::NoButton ? r.eDefault : QMessageBox::Ok; };
    std::function<QString(const SaveRequest&)> m_fnSave = [](const SaveRequest&) { return QString(); };
    QList<MessageRequest> m_hMessages;
    QList<SaveRequest> m_hSaves;

    QMessageBox::StandardButton ShowMessage(QWidget*, const MessageRequest& p_stRequest) override
    {
        m_hMessages.append(p_stRequest);
        return m_fnMessage(p_stRequest);
    }
    QString GetSaveFileName(QWidget*, const SaveRequest& p_stRequest) override
    {
        m_hSaves.append(p_stRequest);
        return m_fnSave(p_stRequest);
    }
    void OpenMessage(QWidget*, const MessageRequest& p_stRequest, MessageFinished p_fnFinished) override
    {
        m_hMessages.append(p_stRequest);
        m_hOpenBoxes.append({p_stRequest, std::move(p_fnFinished)});
        if (!m_bHoldBoxes)
            AnswerBox(int(m_hOpenBoxes.size()) - 1);
    }

    bool m_bHoldBoxes = false;
    struct OpenBox
    {
        MessageRequest stRequest;
        MessageFinished fnFinished;
    };
    QList<OpenBox> m_hOpenBoxes; // boxes not closed yet, in the order they opened

    // Closes the open box number p_nIndex with the answer m_fnMessage gives.
    void AnswerBox(int p_nIndex)
    {
        OpenBox stBox = m_hOpenBoxes.takeAt(p_nIndex);
        const QMessageBox::StandardButton eAnswer = m_fnMessage(stBox.stRequest);
        if (stBox.fnFinished)
            stBox.fnFinished(eAnswer);
    }
};
