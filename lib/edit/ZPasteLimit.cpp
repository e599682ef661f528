/*
 * Checks a text against the two paste limits, measuring its lines only when asked to, and reports
 * a refusal in a message box itself.
 */
#include "edit/ZPasteLimit.h"

#include "platform/ZDialogs.h"

namespace {

qsizetype LongestLine(QStringView p_sText)
{
    qsizetype nLongest = 0;
    qsizetype nStart = 0;
    // The inclusive bound lets a closing line feed count one last empty line; "ab", a line feed
    // and "cde" measure 2, then 3.
    while (nStart <= p_sText.size()) {
        qsizetype nEnd = p_sText.indexOf(u'\n', nStart);
        if (nEnd < 0)
            nEnd = p_sText.size();
        nLongest = std::max(nLongest, nEnd - nStart);
        nStart = nEnd + 1;
    }
    return nLongest;
}

} // namespace

bool ZPasteLimit::Allows(QStringView p_sText, bool p_bLines)
{
    if (p_sText.size() <= m_nMaxLength && (!p_bLines || LongestLine(p_sText) <= m_nMaxLineLength))
        return true;
    ZDialogs::Instance().ShowMessage(
        nullptr, {QStringLiteral("ZelvoMessenger"),
                  QStringLiteral("貼り付けるテキストが大きすぎるため、貼り付けられませんでした。\r\n"
                                 "一度に貼り付けられるのは4M文字まで、1行は64K文字までです。"),
                  QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok});
    return false;
}
