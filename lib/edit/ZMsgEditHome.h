#pragma once

#include "ZMessageLibExport.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class ZAttachList;
class ZHtmlView;
class ZRichContextMenu;
class ZRichSetting;
class ZRichTextBox;
class ZTabCtrl;
class ZTabPage;
class ZTextBox;

// The one control through which a message is shown and edited: a header band with the sender
// and recipient lines, a body (plain text, rich text or HTML), an attachment list and, for an
// editable rich body, room for the formatting toolbar at the bottom.
//
// The body type is fixed at construction. The read-only types serve the speech balloon and the
// log viewer; the editable ones are the content of the compose tabs. A read-only rich or HTML
// body exists from construction but is a child of the control only between AddRichBody and
// RemoveRichBody, so an owner decides when the (costly) view is actually present.
//
// Threads: the control belongs to the GUI thread; every member is called there.
class ZM_EXPORT ZMsgEditHome : public QWidget
{
    Q_OBJECT

public:
    // 0, 1 and 4 are also the body-type codes of stored messages; a view of a stored message
    // uses the matching read-only type (0 gives 2, 1 gives 3, 4 gives 5).
    enum class ZMsgEditBodyType : qint32 {
        Html = 0,       // editable HTML code with a preview page
        Text = 1,       // editable plain text
        HtmlNoEdit = 2, // read-only HTML view
        TextNoEdit = 3, // read-only plain text
        Rich = 4,       // editable rich text (RTF) with a formatting toolbar
        RichNoEdit = 5, // read-only rich text on white
    };
    Q_ENUM(ZMsgEditBodyType)

    // Margins of the layout, in pixels: around the header box inside its band, and around the body.
    static constexpr int m_nHeaderMargin = 5;
    static constexpr int m_nMessageMargin = 3;
    // Height of the formatting toolbar of a Rich editor, in pixels.
    static constexpr int m_nToolbarHeight = 25;

    // The frame around the control: none (the balloon, the compose pages) or a single line
    // (the log viewer). The layout fills what lies inside it.
    enum class ZBorderStyle { None, FixedSingle };

    explicit ZMsgEditHome(ZMsgEditBodyType p_nType, QWidget* p_hParent = nullptr);
    ~ZMsgEditHome() override;

    ZBorderStyle BorderStyle() const { return m_eBorderStyle; }
    void SetBorderStyle(ZBorderStyle p_eStyle);

    // The type given at construction.
    ZMsgEditBodyType BodyType() const { return m_nBodyType; }
    // True for Html, Text and Rich: the user may change the attachment list.
    bool IsEdit() const { return m_bEdit; }

    // The text of the header box; empty while the password mode is on.
    QString HeaderText() const;
    // Sets the header text; owners pass the sender and recipient lines joined by CR LF.
    void SetHeader(const QString& sAddress);

    // The recipients the host chose for this message. The control never reads it.
    QStringList SelectedIndexArray() const { return m_hArraySelectedAddress; }
    void SetSelectedIndexArray(const QStringList& p_hArray) { m_hArraySelectedAddress = p_hArray; }

    // The body in its stored form: the HTML fragment, the plain text or the RTF text
    // ("" for HtmlNoEdit, and after an error, which is traced).
    QString GetBody() const;
    // Shows a body: the text of a text box, the RTF text of a rich box (text that is not RTF is
    // refused, traced, and leaves the body as it was), MakeHTML of an HTML fragment.
    void SetBody(const QString& s);
    // Replaces the selection of the body with s (RTF text for the rich types); traced on error.
    void InsertText(const QString& s);
    // Empties the body, the HTML view and the attachment list.
    void ClearBody();

    // Wraps an HTML fragment, unescaped, into the document shown by the HTML view.
    static QString MakeHTML(const QString& s);

    // Finds the next (p_nMode 0) or previous (any other value) occurrence of p_sText in the
    // body and selects it. The rich box compares without regard to case, the text box exactly;
    // the HTML types never find anything. False at either end of the text.
    bool Search(const QString& p_sText, qint32 p_nMode);
    // Selects a range of the text or rich box; nothing for the HTML types.
    void SelectText(qint32 p_nStart, qint32 p_nLength);

    // Turns the password prompt over the header band on or off. The header text is kept aside
    // while the prompt is shown and comes back when it is turned off.
    void ChangeModePass(bool p_b);
    bool IsPassMode() const { return m_bPassMode; }

    // Makes the read-only rich box or HTML view a child of the control, or takes it away again;
    // nothing for the other types.
    void AddRichBody();
    void RemoveRichBody();

    // Fills the attachment list from a stored message's attachment folder text
    // (yyyyMM\yyyyMMdd\NNNN below Log/Send/Attach or Log/Receive/Attach). Always true.
    bool SetAttach(const QString& p_sAttachDir, qint32 p_nSendRecv);
    // Adds files by full path, refusing duplicates and keeping the total at or under 1 MiB.
    // False only when an error stopped it.
    bool AddAttach(const QStringList& p_hArrayAttach);
    // The full paths of the listed attachments in list order; none when the list is empty.
    std::optional<QStringList> GetAttachFiles() const;

    // The header band of the last layout.
    QRect HeaderRect() const { return m_stRectHeader; }

    // The parts, for owners that wire events to them (the balloon, the compose pages) and for
    // tests. Absent parts are null.
    QPlainTextEdit* HeaderBox() const { return m_hHeader; }
    ZTextBox* TextBody() const { return m_hTextBody; }
    ZRichTextBox* RichBody() const { return m_hRichBody; }
    ZHtmlView* BrowserBody() const { return m_hBrowserBody; }
    ZAttachList* AttachList() const { return m_hListAttach; }
    QMenu* RichContextMenu() const;
    QLabel* PassLabel() const { return label1; }
    QLineEdit* PassText() const { return m_hPassText; }
    // The formatting toolbar of a Rich editor and the page control ("Html Code", "Preview") of
    // an Html editor, both made at construction. The control lays them out and owns them; a
    // replacement set here takes the place of the old one, which is deleted (setting the same
    // one again keeps it, and one deleted elsewhere simply leaves the place empty).
    QWidget* RichSetting() const { return m_hRichSetting; }
    void SetRichSetting(QWidget* p_hToolbar);
    QWidget* TabCtrl() const { return m_hTabCtrl; }
    void SetTabCtrl(QWidget* p_hTabCtrl);

Q_SIGNALS:
    // The user confirmed a password: Enter was released in the password box.
    void hPassTextEnter(const QString& p_sPassText);

protected:
    void resizeEvent(QResizeEvent* p_hEvent) override;
    void paintEvent(QPaintEvent* p_hEvent) override;
    void keyPressEvent(QKeyEvent* p_hEvent) override;
    bool eventFilter(QObject* p_hWatched, QEvent* p_hEvent) override;

    // Height of "鬱" in the header box's font; the header shows two and a half such lines.
    virtual qreal HeaderCharHeight() const;

    // Lays the parts out for the current size and repaints.
    void Recalc();

private:
    void CreateHeader();
    void CreatePassControls();
    void CreateBody();
    ZRichTextBox* CreateRichBox(bool p_bWhite);
    void CreateHtmlPages();
    void OnHtmlPageChange(ZTabPage* p_hPage, int p_nIndex);
    static void ReplacePart(QPointer<QWidget>& p_hPart, QWidget* p_hNew, QWidget* p_hOwner);
    QWidget* BodyWidget() const;
    void OnPassKeyReleased(int p_nKey);

    ZMsgEditBodyType m_nBodyType;
    bool m_bEdit;
    bool m_bPassMode = false;
    ZBorderStyle m_eBorderStyle = ZBorderStyle::None;

    QPlainTextEdit* m_hHeader = nullptr;
    ZTextBox* m_hTextBody = nullptr;
    ZRichTextBox* m_hRichBody = nullptr;
    ZHtmlView* m_hBrowserBody = nullptr;
    QPointer<QWidget> m_hTabCtrl;
    QPointer<QWidget> m_hRichSetting;
    ZAttachList* m_hListAttach = nullptr;
    ZRichContextMenu* m_hContextMenuRich = nullptr;

    QString m_sHeader;
    QRect m_stRectHeader;
    QStringList m_hArraySelectedAddress;

    QLabel* label1 = nullptr;
    QLineEdit* m_hPassText = nullptr;
    QString m_sPassBuff;
};
