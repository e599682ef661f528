/*
 * Shows HTML with link navigation off and resource requests answered by ZSafeTextDocument, and
 * keeps the source as given, because toHtml() would return markup regenerated by Qt.
 */
#include "edit/ZHtmlView.h"

#include "edit/ZSafeTextDocument.h"

ZHtmlView::ZHtmlView(QWidget* p_hParent) : QTextBrowser(p_hParent)
{
    ZSafeTextDocument::Install(this);
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

void ZHtmlView::SetDocumentText(const QString& p_sHtml)
{
    m_sDocumentText = p_sHtml;
    setHtml(p_sHtml);
}

QVariant ZHtmlView::loadResource(int p_nType, const QUrl& p_hName)
{
    return ZSafeTextDocument::SafeResource(p_nType, p_hName);
}
