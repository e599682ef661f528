// The quote: a plain-text message handed to the host application. The body goes into the quote
// file, then the quote message tells the host, whose answer the delivery awaits with its ticks
// paused; the host and the other deliveries go on meanwhile.
#include "stage/ZCharaManager.h"

#include "config/ZTrace.h"
#include "platform/ZError.h"
#include "stage/ZQuoteFile.h"
#include "stage/ZQuoteRequest.h"

namespace {

const QString NotText = QStringLiteral("Text以外は引用できませんです。");
const QString NoHost = QStringLiteral("引用先が見つかりません。");
const QString NoAnswer = QStringLiteral("引用先から応答がありませんでした。");
const QString CannotWrite = QStringLiteral("引用ファイルの書き込みに失敗しました。");

ZDialogs::MessageRequest QuoteBox(const QString& p_sText, QMessageBox::Icon p_eIcon = QMessageBox::NoIcon)
{
    return {QString(), p_sText, p_eIcon, QMessageBox::Ok};
}

} // namespace

void ZCharaManager::ToPre()
{
    // One quote at a time; a box of this delivery still open waits for its answer first.
    if (IsQuoting() || IsPaused())
        return;
    if (m_nBodyType != 1) {
        OpenBox(QuoteBox(NotText));
        return;
    }
    if (!m_stQuoteHost.IsRunning()) {
        OpenBox(QuoteBox(NoHost));
        return;
    }
    switch (m_stQuoteHost.Probe()) {
    case ZQuoteHost::Absent:
        return; // the host runs without its main window: nothing to quote into
    case ZQuoteHost::Foreign:
        ZTrace::TraceWarning(0, QStringLiteral("引用先が別のユーザーのものなので引用しません。{0}"), {m_stQuoteHost.Endpoint()});
        OpenBox(QuoteBox(NoHost));
        return;
    case ZQuoteHost::Answering:
        break;
    }
    try {
        ZQuoteFile::Write(m_sMsgBody);
    } catch (const std::exception& e) {
        // Nothing is sent; the delivery goes on once the box is closed.
        ZTrace::TraceError(0, CannotWrite + QStringLiteral("{0}"), {ZErrorMessage(e)});
        OpenBox(QuoteBox(CannotWrite + QStringLiteral("\r\n") + ZErrorMessage(e), QMessageBox::Warning));
        return;
    }
    PauseTicks();
    m_hQuoteRequest = std::make_unique<ZQuoteRequest>(m_stQuoteHost, m_nBodyType, 0);
    connect(m_hQuoteRequest.get(), &ZQuoteRequest::Finished, this,
            [this](ZQuoteRequest::Outcome eOutcome) { OnQuoteFinished(eOutcome); });
    m_hQuoteRequest->Send();
}

void ZCharaManager::OnQuoteFinished(int p_eOutcome)
{
    // Released once its signal has returned.
    m_hQuoteRequest.release()->deleteLater();
    ResumeTicks();
    switch (p_eOutcome) {
    case ZQuoteRequest::Answered:
        break;
    case ZQuoteRequest::NoAnswer:
        ZTrace::TraceWarning(0, QStringLiteral("引用先から応答がありませんでした。{0}"), {m_stQuoteHost.Endpoint()});
        OpenBox(QuoteBox(NoAnswer, QMessageBox::Warning));
        break;
    case ZQuoteRequest::Refused:
        ZTrace::TraceWarning(0, QStringLiteral("引用先が別のユーザーのものなので引用しません。{0}"), {m_stQuoteHost.Endpoint()});
        OpenBox(QuoteBox(NoHost));
        break;
    default: // the host ended between the check and the message
        OpenBox(QuoteBox(NoHost));
        break;
    }
}
