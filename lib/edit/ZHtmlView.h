#pragma once

#include <QTextBrowser>

// The read-only HTML view of a message. A message is outside input, so the view runs no
// scripts, follows no links and fetches nothing from the network or the file system: its
// document is a ZSafeTextDocument, whose only resources are the data: URLs embedded in the
// document itself.
class ZHtmlView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit ZHtmlView(QWidget* p_hParent = nullptr);

    // Loads p_sHtml as the shown document.
    void SetDocumentText(const QString& p_sHtml);
    QString DocumentText() const { return m_sDocumentText; }

    // What the browser itself would load (on a reload, for instance) follows the same rule.
    QVariant loadResource(int p_nType, const QUrl& p_hName) override;

private:
    QString m_sDocumentText;
};
