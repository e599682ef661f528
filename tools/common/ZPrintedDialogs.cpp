#include "ZPrintedDialogs.h"

#include <QTextStream>

QMessageBox::StandardButton ZPrintedDialogs::ShowMessage(QWidget*, const MessageRequest& p_stRequest)
{
    QTextStream(stderr) << p_stRequest.sCaption << ":\n"
                        << QString(p_stRequest.sText).replace(QLatin1String("\r\n"), QLatin1String("\n")) << '\n';
    return p_stRequest.eDefault != QMessageBox::NoButton ? p_stRequest.eDefault : QMessageBox::Ok;
}

QString ZPrintedDialogs::GetSaveFileName(QWidget*, const SaveRequest&)
{
    return QString();
}
