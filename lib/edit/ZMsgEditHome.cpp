/*
 * Combines a header box, a body, a toolbar, an attachment list and a password prompt into one
 * message view whose parts depend on the body type. The constructor builds the parts and Recalc
 * places them; later changes of size, border, parts or attachment count run Recalc again, and
 * paintEvent draws its lines from the geometry that Recalc left. Body text goes in and out through
 * switches on m_nBodyType, wrapped in ZTraceGuard. m_sHeader keeps the header text itself, while
 * the header box only displays it and is blank as long as the password prompt is up.
 */
#include "edit/ZMsgEditHome.h"

#include "style/ZColorMan.h"
#include "config/ZTraceGuard.h"
#include "config/ZTraceScope.h"
#include "edit/ZAttachList.h"
#include "edit/ZHtmlView.h"
#include "edit/ZRichContextMenu.h"
#include "edit/ZRichSetting.h"
#include "edit/ZRichTextBox.h"
#include "edit/ZTabCtrl.h"
#include "edit/ZTabPage.h"
#include "edit/ZTabPageCollection.h"
#include "edit/ZTextBox.h"
#include "edit/ZUiFont.h"
#include "edit/ZViewPalette.h"
#include "platform/ZError.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

using BodyType = ZMsgEditHome::ZMsgEditBodyType;

// Evaluated once in the constructor; the result decides whether the attachment list can be edited
// and whether Ctrl+V in the text body also pastes files.
bool IsEditable(BodyType p_nType)
{
    return p_nType == BodyType::Html || p_nType == BodyType::Text || p_nType == BodyType::Rich;
}

using ZViewPalette::KeepSelectionVisible;

// Text boxes paint their viewport with the Base role and plain widgets such as a label with
// Window, so both are set. A child widget fills its own background only with autoFillBackground
// on.
void SetBackground(QWidget* p_hWidget, const QColor& p_hColor)
{
    QPalette hPalette = p_hWidget->palette();
    hPalette.setColor(QPalette::Base, p_hColor);
    hPalette.setColor(QPalette::Window, p_hColor);
    p_hWidget->setPalette(hPalette);
    p_hWidget->setAutoFillBackground(true);
}

// Selects the next (p_nMode 0) or previous occurrence of p_sText in a text or rich box.
template <typename Box>
bool SearchBox(Box& p_hBox, const QString& p_sText, qint32 p_nMode, Qt::CaseSensitivity p_eCase, bool p_bWrapAtEnd)
{
    // SelectionStart, SelectionLength and Select have to count in the same units as Text(), since
    // the index found here is passed straight to Select.
    const QString sText = p_hBox.Text();
    const qint32 nStart = p_hBox.SelectionStart();
    qsizetype nFound = -1;
    if (p_nMode == 0) {
        // The search starts behind the current selection, so a repeated call moves on: in "abcabc"
        // with the first "abc" selected it starts at 3 and finds the second. Wrapping depends on
        // the selection start: with the second "abc" selected that is 3, not 6, so the search
        // starts at 6 and fails, while a bare caret at 6 starts again from 0.
        const qint32 nFrom = p_bWrapAtEnd && nStart >= sText.size() ? 0 : nStart + p_hBox.SelectionLength();
        nFound = sText.indexOf(p_sText, nFrom, p_eCase);
    } else {
        if (nStart == 0)
            return false;
        // Only the text before the selection is searched, so a match must end at or before its
        // start: in "abcabc" with the second "abc" selected, the left part is "abc" and the match
        // is at 0.
        nFound = QStringView(sText).left(nStart).lastIndexOf(p_sText, -1, p_eCase);
    }
    if (nFound < 0)
        return false;
    p_hBox.Select(qint32(nFound), qint32(p_sText.size()));
    return true;
}

// Accepts null, because Recalc also passes parts that the body type does not have. Negative sizes,
// which arise when the window is smaller than its margins and bands, become 0.
void SetBounds(QWidget* p_hWidget, int p_nX, int p_nY, int p_nWidth, int p_nHeight)
{
    if (p_hWidget)
        p_hWidget->setGeometry(p_nX, p_nY, std::max(p_nWidth, 0), std::max(p_nHeight, 0));
}

} // namespace

ZMsgEditHome::ZMsgEditHome(ZMsgEditBodyType p_nType, QWidget* p_hParent)
    : QWidget(p_hParent), m_nBodyType(p_nType), m_bEdit(IsEditable(p_nType))
{
    ZTraceScope scope("ZMsgEditHome::ZMsgEditHome");
    // A click on the view's own area gives it the focus, so that keyPressEvent can pass keys on to
    // the attachment list.
    setFocusPolicy(Qt::ClickFocus);
    setFont(ZUiFont::MsUiGothic());

    // The order matters: Recalc uses the header and the attachment list without a null check, and
    // CreateBody binds a rich box to m_hContextMenuRich, so these must exist first.
    CreateHeader();
    m_hListAttach = new ZAttachList(m_bEdit, this);
    connect(m_hListAttach, &ZAttachList::CountChanged, this, &ZMsgEditHome::Recalc);
    m_hContextMenuRich = new ZRichContextMenu(this);
    CreatePassControls();
    CreateBody();
    Recalc();
}

ZMsgEditHome::~ZMsgEditHome() = default;

void ZMsgEditHome::CreateHeader()
{
    m_hHeader = new QPlainTextEdit(this);
    m_hHeader->setFrameShape(QFrame::NoFrame);
    m_hHeader->setReadOnly(true);
    m_hHeader->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_hHeader->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_hHeader->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_hHeader->document()->setDocumentMargin(1);
    m_hHeader->setFont(ZUiFont::MsUiGothic());
    SetBackground(m_hHeader, ZColorMan::BaseColor());
}

// The prompt is created hidden at fixed positions outside the layout of Recalc; ChangeModePass
// shows and hides it.
void ZMsgEditHome::CreatePassControls()
{
    label1 = new QLabel(QStringLiteral("パスワード シルブプレ？"), this);
    SetBackground(label1, Qt::white);
    label1->adjustSize();
    label1->move(7, 0);
    label1->hide();

    m_hPassText = new QLineEdit(this);
    m_hPassText->setEchoMode(QLineEdit::Password);
    m_hPassText->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    m_hPassText->setGeometry(9, 15, 208, 19);
    // The filter lets eventFilter see the release of Enter in the field.
    m_hPassText->installEventFilter(this);
    m_hPassText->hide();
}

ZRichTextBox* ZMsgEditHome::CreateRichBox(bool p_bWhite)
{
    auto* hBox = new ZRichTextBox(this);
    hBox->setFont(ZUiFont::MsUiGothic());
    hBox->document()->setDefaultFont(ZUiFont::MsUiGothic());
    KeepSelectionVisible(hBox);
    if (p_bWhite)
        SetBackground(hBox, Qt::white);
    m_hContextMenuRich->Bind(hBox);
    return hBox;
}

void ZMsgEditHome::CreateBody()
{
    // A read-only rich or HTML body is created hidden: the owner shows it with AddRichBody.
    switch (m_nBodyType) {
    case BodyType::Html:
        m_hTextBody = new ZTextBox(this);
        KeepSelectionVisible(m_hTextBody);
        m_hTextBody->installEventFilter(this);
        m_hBrowserBody = new ZHtmlView(this);
        // Both boxes must exist by now, since they become the contents of the two pages.
        CreateHtmlPages();
        break;
    case BodyType::Text:
        m_hTextBody = new ZTextBox(this);
        KeepSelectionVisible(m_hTextBody);
        m_hTextBody->installEventFilter(this);
        break;
    case BodyType::TextNoEdit:
        m_hTextBody = new ZTextBox(this);
        m_hTextBody->setReadOnly(true);
        // Set after setReadOnly, which in Qt's text edits replaces the interaction flags; the
        // keyboard flag lets the user move and select with the keys.
        m_hTextBody->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        KeepSelectionVisible(m_hTextBody);
        SetBackground(m_hTextBody, Qt::white);
        break;
    case BodyType::HtmlNoEdit:
        m_hBrowserBody = new ZHtmlView(this);
        m_hBrowserBody->hide();
        break;
    case BodyType::Rich:
        m_hRichBody = CreateRichBox(false);
        // The toolbar acts on the rich box it is given, so the box is created first.
        m_hRichSetting = new ZRichSetting(m_hRichBody, this);
        break;
    case BodyType::RichNoEdit:
        // A view of a received message: what the user typed here would be stored nowhere.
        m_hRichBody = CreateRichBox(true);
        m_hRichBody->SetReadOnly(true);
        m_hRichBody->hide();
        break;
    }
}

void ZMsgEditHome::CreateHtmlPages()
{
    // The code and its preview as two pages, the strip at the bottom, the code page first.
    auto* hTabCtrl = new ZTabCtrl(this);
    hTabCtrl->SetTabTop(false);
    auto* hCode = new ZTabPage(QStringLiteral("Html Code"));
    hCode->SetCtrl(m_hTextBody);
    auto* hPreview = new ZTabPage(QStringLiteral("Preview"));
    hPreview->SetCtrl(m_hBrowserBody);
    // The order of adding fixes the indices: 0 is the code, 1 the preview, and OnHtmlPageChange
    // tests for 1.
    hTabCtrl->TabPages().Add(hCode);
    hTabCtrl->TabPages().Add(hPreview);
    connect(hTabCtrl, &ZTabCtrl::TabPageChange, this, &ZMsgEditHome::OnHtmlPageChange);
    hTabCtrl->SetSelectedIndex(0);
    m_hTabCtrl = hTabCtrl;
}

void ZMsgEditHome::OnHtmlPageChange(ZTabPage*, int p_nIndex)
{
    // The preview shows the code as it is when the page is opened, and only then.
    if (p_nIndex == 1 && m_hBrowserBody && m_hTextBody)
        m_hBrowserBody->SetDocumentText(MakeHTML(m_hTextBody->Text()));
}

QString ZMsgEditHome::HeaderText() const
{
    return m_bPassMode ? QString(QLatin1String("")) : m_sHeader;
}

void ZMsgEditHome::SetHeader(const QString& sAddress)
{
    // The box shows the lines; the text itself is kept as given, line ends included.
    m_sHeader = sAddress;
    // Leaving password mode copies m_sPassBuff back over m_sHeader, so a header set meanwhile must
    // go into the buffer too, or the old one would return.
    if (m_bPassMode)
        m_sPassBuff = sAddress; // shown when the prompt goes away
    else
        m_hHeader->setPlainText(sAddress);
}

// Returns plain text, HTML code or RTF according to the body type. A read-only HTML view gives an
// empty text, and so does a failure, so a caller cannot tell these from an empty body.
QString ZMsgEditHome::GetBody() const
{
    QString sBody(QLatin1String(""));
    const bool bDone = ZTraceGuard(QStringLiteral("本文の取得でエラーが発生しました。{0}"), [&] {
        switch (m_nBodyType) {
        case BodyType::Html:
        case BodyType::Text:
        case BodyType::TextNoEdit:
            sBody = m_hTextBody->Text();
            break;
        case BodyType::HtmlNoEdit:
            break;
        case BodyType::Rich:
        case BodyType::RichNoEdit:
            sBody = m_hRichBody->Rtf();
            break;
        }
    });
    return bDone ? sBody : QString(QLatin1String(""));
}

// The caller must supply the form that fits the body type: RTF for the two rich types, an HTML
// fragment for the two HTML types, plain text for the others.
void ZMsgEditHome::SetBody(const QString& s)
{
    ZTraceGuard(QStringLiteral("本文の設定でエラーが発生しました。{0}"), [&] {
        switch (m_nBodyType) {
        case BodyType::Html:
            // The code is the body, so GetBody returns what was set; the preview shows it wrapped.
            m_hTextBody->SetText(s);
            m_hBrowserBody->SetDocumentText(MakeHTML(s));
            break;
        case BodyType::Text:
        case BodyType::TextNoEdit:
            m_hTextBody->SetText(s);
            break;
        case BodyType::HtmlNoEdit:
            m_hBrowserBody->SetDocumentText(MakeHTML(s));
            break;
        case BodyType::Rich:
        case BodyType::RichNoEdit:
            m_hRichBody->SetRtf(s);
            break;
        }
    });
}

// Replaces the selection. In an HTML editor the text goes into the code box, and the preview picks
// it up when its page is next opened. A rich body expects RTF, and a read-only HTML view has
// neither box, so nothing happens there.
void ZMsgEditHome::InsertText(const QString& s)
{
    ZTraceGuard(QStringLiteral("テキストの挿入でエラーが発生しました。{0}"), [&] {
        if (m_hTextBody)
            m_hTextBody->ReplaceSelection(s);
        else if (m_hRichBody)
            m_hRichBody->SetSelectedRtf(s);
    });
}

// The null checks stand in for a switch on the type: an HTML editor has both a browser and a text
// box, and both are emptied. The header is left alone.
void ZMsgEditHome::ClearBody()
{
    if (m_hBrowserBody)
        m_hBrowserBody->SetDocumentText(QString());
    if (m_hRichBody)
        m_hRichBody->clear();
    if (m_hTextBody)
        m_hTextBody->clear();
    m_hListAttach->ClearAttach();
    Recalc();
}

// The text is placed between the body tags as it stands, without escaping, so it is read as
// markup. SetBody and the preview share this wrapper and therefore look alike.
QString ZMsgEditHome::MakeHTML(const QString& s)
{
    return QStringLiteral("<html>\r\n<style>\r\nbody\r\n{\r\n\tbackground-color:#ffffff;\r\n\tmargin:1pt;\r\n"
                          "\tfont-family:MS UI Gothic;\r\n\tfont-size:9pt;\r\n}\r\n</style>\r\n<body scroll='yes'>\r\n")
        + s + QStringLiteral("\r\n</body>\r\n</html>");
}

// A rich body is searched without regard to case and without wrapping, a plain text body with case
// and wrapping. Both HTML types return false, as does an error.
bool ZMsgEditHome::Search(const QString& p_sText, qint32 p_nMode)
{
    ZTraceScope scope("ZMsgEditHome::Search");
    bool bFound = false;
    ZTraceGuard(QStringLiteral("テキスト内の検索でエラーが発生しました。{0}"), [&] {
        // An empty text would be "found" where the search stands, and a caller stepping
        // through messages until the search fails would never move on.
        if (p_sText.isEmpty())
            return;
        // From the end of the text a forward search in the text box goes round to its beginning.
        if (m_hRichBody)
            bFound = SearchBox(*m_hRichBody, p_sText, p_nMode, Qt::CaseInsensitive, false);
        else if (m_hTextBody && m_nBodyType != BodyType::Html)
            bFound = SearchBox(*m_hTextBody, p_sText, p_nMode, Qt::CaseSensitive, true);
    });
    return bFound;
}

void ZMsgEditHome::SelectText(qint32 p_nStart, qint32 p_nLength)
{
    ZTraceGuard(QStringLiteral("テキストの選択でエラーが発生しました。{0}"), [&] {
        // The type is tested before the range, so for the HTML types even a negative start is
        // simply ignored.
        if (!m_hRichBody && (!m_hTextBody || m_nBodyType == BodyType::Html))
            return;
        if (p_nStart < 0 || p_nLength < 0)
            throw ZArgumentError(QStringLiteral("The selection start and length must not be negative."));
        if (m_hRichBody)
            m_hRichBody->Select(p_nStart, p_nLength);
        else
            m_hTextBody->Select(p_nStart, p_nLength);
    });
}

void ZMsgEditHome::ChangeModePass(bool p_b)
{
    // Only a real change moves the header text, so a repeated call cannot lose it.
    if (p_b == m_bPassMode)
        return;
    m_bPassMode = p_b;
    if (p_b) {
        label1->show();
        m_hPassText->show();
        // Header, label and field are siblings with no layout to keep them apart, so the stacking
        // order decides what is visible; the prompt has to be on top.
        m_hHeader->lower();
        label1->raise();
        m_hPassText->raise();
        // The text is saved before the box is cleared, so the header cannot be read behind the
        // prompt and still comes back unchanged.
        m_sPassBuff = m_sHeader;
        m_hHeader->clear();
        m_hPassText->setFocus();
    } else {
        label1->hide();
        m_hPassText->hide();
        // Restored from the buffer, not from the box, because the box is blank and SetHeader may
        // have stored a newer text.
        m_hHeader->setPlainText(m_sPassBuff);
        m_sHeader = m_sPassBuff;
        m_sPassBuff.clear();
    }
}

// Return on the main keys and Enter on the keypad are different key codes in Qt, so both are
// accepted. The password is not judged here; the receiver of the signal decides and may call
// ChangeModePass(false).
void ZMsgEditHome::OnPassKeyReleased(int p_nKey)
{
    if (p_nKey != Qt::Key_Return && p_nKey != Qt::Key_Enter)
        return;
    // The focus leaves the field before the signal, so a slot that sets the focus itself has the
    // last word.
    label1->setFocus();
    Q_EMIT hPassTextEnter(m_hPassText->text());
}

// Only the two types that CreateBody made hidden are affected; for the others this and
// RemoveRichBody do nothing.
void ZMsgEditHome::AddRichBody()
{
    if (m_nBodyType == BodyType::RichNoEdit || m_nBodyType == BodyType::HtmlNoEdit)
        BodyWidget()->show();
}

void ZMsgEditHome::RemoveRichBody()
{
    if (m_nBodyType == BodyType::RichNoEdit || m_nBodyType == BodyType::HtmlNoEdit)
        BodyWidget()->hide();
}

bool ZMsgEditHome::SetAttach(const QString& p_sAttachDir, qint32 p_nSendRecv)
{
    return m_hListAttach->SetAttach(p_sAttachDir, p_nSendRecv);
}

bool ZMsgEditHome::AddAttach(const QStringList& p_hArrayAttach)
{
    return m_hListAttach->AddAttach(p_hArrayAttach);
}

std::optional<QStringList> ZMsgEditHome::GetAttachFiles() const
{
    return m_hListAttach->GetAttachFiles();
}

QMenu* ZMsgEditHome::RichContextMenu() const
{
    return m_hContextMenuRich;
}

// Takes ownership of p_hNew and deletes the former part at once, so callers must not keep pointers
// to it. Null just removes the part, and passing the current part keeps it. The QPointer becomes
// null by itself if the part is destroyed elsewhere.
void ZMsgEditHome::ReplacePart(QPointer<QWidget>& p_hPart, QWidget* p_hNew, QWidget* p_hOwner)
{
    if (p_hPart != p_hNew) {
        delete p_hPart.data();
        p_hPart = p_hNew;
    }
    if (p_hPart) {
        p_hPart->setParent(p_hOwner);
        // Changing the parent hides a widget in Qt, so it has to be shown again.
        p_hPart->show();
    }
}

void ZMsgEditHome::SetRichSetting(QWidget* p_hToolbar)
{
    ReplacePart(m_hRichSetting, p_hToolbar, this);
    Recalc();
}

void ZMsgEditHome::SetTabCtrl(QWidget* p_hTabCtrl)
{
    // The code box and the preview belong to the editor, not to the page control showing them.
    if (m_hTabCtrl && m_hTabCtrl != p_hTabCtrl)
        for (QWidget* hBody : {static_cast<QWidget*>(m_hTextBody), static_cast<QWidget*>(m_hBrowserBody)})
            if (hBody && hBody->parentWidget() == m_hTabCtrl) {
                hBody->hide();
                hBody->setParent(this);
            }
    ReplacePart(m_hTabCtrl, p_hTabCtrl, this);
    Recalc();
}

// An HTML editor is laid out through its page control, which holds both boxes. The result can be
// null after SetTabCtrl(nullptr), which Recalc and paintEvent allow for.
QWidget* ZMsgEditHome::BodyWidget() const
{
    switch (m_nBodyType) {
    case BodyType::Html:
        return m_hTabCtrl;
    case BodyType::HtmlNoEdit:
        return m_hBrowserBody;
    case BodyType::Text:
    case BodyType::TextNoEdit:
        return m_hTextBody;
    case BodyType::Rich:
    case BodyType::RichNoEdit:
        return m_hRichBody;
    }
    return nullptr;
}

qreal ZMsgEditHome::HeaderCharHeight() const
{
    return QFontMetricsF(m_hHeader->font()).size(Qt::TextSingleLine, QStringLiteral("鬱")).height();
}

// Stacks the parts from the top as header band, body, attachment list and toolbar. The other
// heights are worked out first and the body gets what remains. It has to run after anything that
// changes one of them.
void ZMsgEditHome::Recalc()
{
    ZTraceScope scope("ZMsgEditHome::Recalc");
    // The client area: the whole control, or the inside of its border.
    const QRect stClient = contentsRect();
    const int nLeft = stClient.x();
    const int nTop = stClient.y();
    const int nWidth = stClient.width();
    const int nHeight = stClient.height();
    // Positions below are relative to the inside of the border; the offset of the client area is
    // added here.
    const auto Place = [&](QWidget* p_hWidget, int p_nX, int p_nY, int p_nWidth, int p_nHeight) {
        SetBounds(p_hWidget, nLeft + p_nX, nTop + p_nY, p_nWidth, p_nHeight);
    };

    // Two and a half text lines, cut to whole pixels: a character height of 13 gives 32.
    const int nLineHeight = int(2.5 * HeaderCharHeight());
    const int nBand = 2 * m_nHeaderMargin + nLineHeight;
    m_stRectHeader = QRect(nLeft, nTop, nWidth, nBand);
    Place(m_hHeader, m_nHeaderMargin, m_nHeaderMargin, nWidth - 2 * m_nHeaderMargin, nLineHeight);

    // Only the Rich type gives up height for the toolbar; the placement below skips a toolbar that
    // is null.
    const int nToolbar = m_nBodyType == BodyType::Rich ? m_nToolbarHeight : 0;
    Place(m_hRichSetting, 0, nHeight - m_nToolbarHeight, nWidth, m_nToolbarHeight);

    int nAttach = 0;
    const int nCount = m_hListAttach->count();
    if (nCount > 0) {
        const QRect stItem = m_hListAttach->ItemBounds(0);
        // With a width of 500 and nine items of 120 x 20, four fit in a row, so (9 - 1) / 4 + 1 =
        // 3 rows and a height of 65. The first item can stand for all because they share one size.
        // A width of 0 counts as 0 per row, which avoids the division and gives each item its own
        // row.
        const int nPerRow = stItem.width() > 0 ? nWidth / stItem.width() : 0;
        nAttach = nPerRow <= 1 ? stItem.height() * nCount + 5
                               : stItem.height() * ((nCount - 1) / nPerRow + 1) + 5;
        Place(m_hListAttach, 0, nHeight - nToolbar - nAttach, nWidth, nAttach);
    } else {
        // An empty list shrinks to nothing and nAttach stays 0, so the body takes over its space.
        SetBounds(m_hListAttach, 0, 0, 0, 0);
    }

    // In a low window this can be negative; SetBounds then makes the height 0.
    const int nBodyHeight = nHeight - 2 * m_nMessageMargin - nBand - nAttach - nToolbar;
    QWidget* const hBody = BodyWidget();
    Place(hBody, m_nMessageMargin, nBand + m_nMessageMargin, nWidth - 2 * m_nMessageMargin, nBodyHeight);
    // The separator lines follow the new geometry, so the view itself must be repainted even if
    // its size is the same.
    update();
}

void ZMsgEditHome::resizeEvent(QResizeEvent* p_hEvent)
{
    QWidget::resizeEvent(p_hEvent);
    Recalc();
}

// Works from m_stRectHeader and the current geometry of the child widgets, so it is right only
// after Recalc has run. The children paint over this, which leaves just the gaps between them
// visible.
void ZMsgEditHome::paintEvent(QPaintEvent* p_hEvent)
{
    QPainter hPainter(this);
    hPainter.fillRect(p_hEvent->rect(), palette().color(QPalette::Base));
    hPainter.fillRect(m_stRectHeader, ZColorMan::BaseColor());

    hPainter.setPen(QPen(palette().color(QPalette::Dark), 1));
    const int nLeft = m_stRectHeader.left() + 5;
    const int nRight = m_stRectHeader.left() + m_stRectHeader.width() - 5;
    const int nBandBottom = m_stRectHeader.y() + m_stRectHeader.height();
    hPainter.drawLine(nLeft, nBandBottom - 1, nRight, nBandBottom - 1);
    if (m_hListAttach->count() > 0) {
        // Just above the list: the body's height is that of the body rectangle of the layout,
        // whichever part fills it.
        const QWidget* hBody = BodyWidget();
        const int nY = nBandBottom + (hBody ? hBody->height() : 0) + 5;
        hPainter.drawLine(nLeft, nY, nRight, nY);
    }
    if (m_hRichSetting) {
        // The line lies one pixel above the toolbar, where the toolbar does not cover it.
        const int nTop = m_hRichSetting->y();
        hPainter.drawLine(nLeft, nTop - 1, nRight, nTop - 1);
    }
    if (m_eBorderStyle == ZBorderStyle::FixedSingle) {
        hPainter.setPen(QPen(palette().color(QPalette::Shadow), 1));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
        // so it is reduced by 1 to stay inside the widget.
        hPainter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ZMsgEditHome::SetBorderStyle(ZBorderStyle p_eStyle)
{
    m_eBorderStyle = p_eStyle;
    // The margin shrinks contentsRect(), from which Recalc starts, so the child widgets leave the
    // border pixel uncovered.
    const int nMargin = p_eStyle == ZBorderStyle::FixedSingle ? 1 : 0;
    setContentsMargins(nMargin, nMargin, nMargin, nMargin);
    Recalc();
}

// Besides keys typed with the focus on the view itself, Qt passes on those that a focused child
// ignored. What the list does not handle takes the default path.
void ZMsgEditHome::keyPressEvent(QKeyEvent* p_hEvent)
{
    if (!m_hListAttach->HandleKey(p_hEvent->key(), p_hEvent->modifiers()))
        QWidget::keyPressEvent(p_hEvent);
}

// Both cases only watch: the base implementation returns false, so the event still reaches the box
// or the field.
bool ZMsgEditHome::eventFilter(QObject* p_hWatched, QEvent* p_hEvent)
{
    // Ctrl+V in an editable text body pastes copied files as attachments too; the box still
    // pastes the text itself.
    if (p_hWatched == m_hTextBody && m_bEdit && p_hEvent->type() == QEvent::KeyPress) {
        auto* hKey = static_cast<QKeyEvent*>(p_hEvent);
        if (hKey->key() == Qt::Key_V && (hKey->modifiers() & Qt::ControlModifier))
            m_hListAttach->PasteFiles();
    }
    if (p_hWatched == m_hPassText && p_hEvent->type() == QEvent::KeyRelease && m_bPassMode) {
        auto* hKey = static_cast<QKeyEvent*>(p_hEvent);
        // A held key can send repeated releases; skipping them makes one press of Enter emit one
        // signal.
        if (!hKey->isAutoRepeat())
            OnPassKeyReleased(hKey->key());
    }
    return QWidget::eventFilter(p_hWatched, p_hEvent);
}
