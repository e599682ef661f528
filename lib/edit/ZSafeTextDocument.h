#pragma once

#include "ZMessageLibExport.h"

#include <QTextDocument>

class QTextDocumentFragment;
class QTextEdit;

// A text document for content that comes from outside: a message body, the clipboard. Every
// resource it names resolves from the document itself: a data: URL is decoded, and any other
// name (a file, a network address, a relative path) is refused without being looked up. A
// refused image is a transparent pixel, a refused style sheet is empty, so neither this
// document nor Qt's image handling goes on to open a file by that name: a message cannot make
// the program read local files, nor hang it on a FIFO or a device.
//
// Any view shows outside content safely once its document is one of these:
//     ZSafeTextDocument::Install(hEdit);            // a QTextEdit or QTextBrowser
//     hCursor.insertFragment(ZSafeTextDocument::FragmentFromHtml(sHtml, hEdit->document()));
class ZM_EXPORT ZSafeTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit ZSafeTextDocument(QObject* p_hParent = nullptr);

    // Gives p_hEdit a new, empty safe document in place of its own and returns it; the edit owns
    // it. Call it before the edit is given any content.
    static ZSafeTextDocument* Install(QTextEdit* p_hEdit);
    // p_sHtml as a fragment to insert into p_hTarget. The style sheets the HTML links to are
    // resolved by p_hTarget when it is a safe document, else refused; without this, Qt would
    // read them from the disk. The fragment's images load when the target shows them, so the
    // target should be a safe document too.
    static QTextDocumentFragment FragmentFromHtml(const QString& p_sHtml, const QTextDocument* p_hTarget = nullptr);
    // What a safe document gives for the resource p_hName of the kind p_nType
    // (QTextDocument::ResourceType): always a valid value, never anything read by name.
    static QVariant SafeResource(int p_nType, const QUrl& p_hName);

protected:
    QVariant loadResource(int p_nType, const QUrl& p_hName) override;
};
