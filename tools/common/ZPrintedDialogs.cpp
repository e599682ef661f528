/*
 * Answers each request at once, with no event loop and no widget: OpenMessage goes through
 * ShowMessage, so its callback has already run when it returns.
 */
#include "ZPrintedDialogs.h"

#include <QTextStream>

QMessageBox::StandardButton ZPrintedDialogs::ShowMessage(QWidget*, const MessageRequest& p_stRequest)
{
    QTextStream(stderr) << p_stRequest.sCaption << ":\n"
                        << QString(p_stRequest.sText).replace(QLatin1String("\r\n"), QLatin1String("\n")) << '\n';
    return p_stRequest.eDefault != QMessageBox::NoButton ? p_stRequest.eDefault : QMessageBox::Ok;
}

void ZPrintedDialogs::OpenMessage(QWidget* p_hParent, const MessageRequest& p_stRequest, MessageFinished p_fnFinished)
{
    const QMessageBox::StandardButton eAnswer = ShowMessage(p_hParent, p_stRequest);
    // The callback may be empty; the text is printed either way.
    if (p_fnFinished)
        p_fnFinished(eAnswer);
}

QString ZPrintedDialogs::GetSaveFileName(QWidget*, const SaveRequest&)
{
    // A null name stands for cancelling.
    return QString();
}
