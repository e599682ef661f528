/*
 * Runs a formatting toolbar for one rich-text box, in two directions. When the selection or caret
 * moves, ShowSelection reads the character format and writes it into the font and size lists and
 * the style buttons; when the user changes one of these, a handler fills a format record with just
 * that attribute and SetCharFormat sends it to the selection. The flag m_bShowing separates the
 * two, so that values being shown are not applied back. Colours take a path of their own through
 * Qt's text format. Sizes are points in the list and twips, twentieths of a point, in the record.
 */
#include "edit/ZRichSetting.h"

#include "config/ZTraceGuard.h"
#include "edit/ZRichTextBox.h"
#include "edit/ZSendMessage.h"
#include "edit/ZToolImages.h"
#include "platform/ZError.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The largest size the box takes, in twips (1638 points).
constexpr double s_nMaxTwips = 32760;

// A record with its size and mask set and nothing else: the form every message of the toolbar
// starts from.
CHARFORMATW EmptyFormat(quint32 p_nMask)
{
    CHARFORMATW stFormat;
    // The Rich Edit messages tell the version of the structure by cbSize, so it has to be set
    // before a record is sent, even for a query.
    stFormat.cbSize = sizeof(CHARFORMATW);
    stFormat.dwMask = p_nMask;
    return stFormat;
}

} // namespace

const QList<ZRichSetting::ZColorItem>& ZRichSetting::ColorItems()
{
    // Built once, on the first call, so the returned reference stays valid. The order here is the
    // order of the colour menu; szText is UTF-8 for display, szName becomes part of the action's
    // object name.
    static const QList<ZColorItem> s_hItems = {
        {"黒", "Black", qRgb(0, 0, 0)},          {"茶色", "Brown", qRgb(165, 42, 42)},
        {"緑", "Green", qRgb(0, 128, 0)},        {"オリーブ", "Olive", qRgb(128, 128, 0)},
        {"紺", "Navy", qRgb(0, 0, 128)},         {"紫", "Purple", qRgb(128, 0, 128)},
        {"青緑", "Teal", qRgb(0, 128, 128)},     {"灰色", "Gray", qRgb(128, 128, 128)},
        {"銀色", "Silver", qRgb(192, 192, 192)}, {"赤", "Red", qRgb(255, 0, 0)},
        {"ライム", "Lime", qRgb(0, 255, 0)},     {"黄色", "Yellow", qRgb(255, 255, 0)},
        {"青", "Blue", qRgb(0, 0, 255)},         {"赤紫", "Fuchsia", qRgb(255, 0, 255)},
        {"水色", "Cyan", qRgb(0, 255, 255)},     {"白", "White", qRgb(255, 255, 255)},
    };
    return s_hItems;
}

const QStringList& ZRichSetting::SizeItems()
{
    static const QStringList s_hSizes = {QStringLiteral("6"),  QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
                                         QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("20"),
                                         QStringLiteral("24"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72"),
                                         QStringLiteral("96"), QStringLiteral("144")};
    return s_hSizes;
}

ZRichSetting::ZRichSetting(ZRichTextBox* hRich, QWidget* p_hParent) : QWidget(p_hParent), m_hRich(hRich)
{
    setAutoFillBackground(true);
    resize(m_nWidth, m_nHeight);
    // The strip comes first because everything in the guarded part below writes to its lists and
    // buttons. The font list is filled before the box is checked, so it has its entries even when
    // hRich is null.
    BuildToolStrip();
    ZTraceGuard(QStringLiteral("RichSettingの構築でエラーが発生しました。{0}"), [&] {
        FillFaces();
        if (!m_hRich)
            throw ZArgumentError(QStringLiteral("The toolbar has no rich-text box to work on."));
        connect(m_hRich, &QTextEdit::selectionChanged, this, &ZRichSetting::RichSelectionChange);
        // selectionChanged alone would miss a caret that moves without selecting anything, so both
        // signals refresh the toolbar. The direct call after them shows the state the box has now.
        connect(m_hRich, &QTextEdit::cursorPositionChanged, this, &ZRichSetting::RichSelectionChange);
        RichSelectionChange();
        KeepDualFontOnly();
    });
}

ZRichSetting::~ZRichSetting() = default;

void ZRichSetting::BuildToolStrip()
{
    m_hToolStrip = new QToolBar(this);
    m_hToolStrip->setMovable(false);
    m_hToolStrip->setFloatable(false);
    m_hToolStrip->setIconSize(QSize(16, 16));
    m_hToolStrip->setContentsMargins(0, 0, 0, 0);
    m_hToolStrip->layout()->setContentsMargins(0, 0, 0, 0);
    m_hToolStrip->layout()->setSpacing(0);
    m_hToolStrip->setGeometry(0, 0, m_nWidth, m_nHeight);

    m_hToolComboFont = new QComboBox(m_hToolStrip);
    m_hToolComboFont->setEditable(true);
    m_hToolComboFont->setInsertPolicy(QComboBox::NoInsert);
    m_hToolComboFont->setFixedSize(100, 25);
    m_hToolStrip->addWidget(m_hToolComboFont);
    connect(m_hToolComboFont, &QComboBox::currentIndexChanged, this, &ZRichSetting::OnFontSelectionIndexChanged);

    m_hToolComboSize = new QComboBox(m_hToolStrip);
    m_hToolComboSize->setEditable(true);
    m_hToolComboSize->setInsertPolicy(QComboBox::NoInsert);
    // Each typed text is applied as it stands: no completion may turn a typed 1 into 10.
    m_hToolComboSize->setCompleter(nullptr);
    m_hToolComboSize->setFixedSize(75, 25);
    m_hToolComboSize->view()->setMinimumWidth(75);
    m_hToolComboSize->addItems(SizeItems());
    // Filling an empty list selects its first entry; -1 takes that back so no size is preselected.
    // Both size signals are connected only afterwards, so this setup does not reach the handlers.
    m_hToolComboSize->setCurrentIndex(-1);
    m_hToolStrip->addWidget(m_hToolComboSize);
    connect(m_hToolComboSize, &QComboBox::currentIndexChanged, this, &ZRichSetting::OnSizeSelectionIndexChanged);
    connect(m_hToolComboSize, &QComboBox::editTextChanged, this, &ZRichSetting::OnSizeTextChanged);

    m_hToolBtnColores = new QToolButton(m_hToolStrip);
    m_hToolBtnColores->setText(QStringLiteral("色"));
    m_hToolBtnColores->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_hToolBtnColores->setIconSize(QSize(19, 17));
    m_hToolBtnColores->setIcon(ZToolImages::Image(QStringLiteral("m_hToolBtnColores.Image")));
    m_hToolBtnColores->setFixedSize(35, 22);
    m_hToolBtnColores->setPopupMode(QToolButton::MenuButtonPopup);
    auto* hMenu = new QMenu(m_hToolBtnColores);
    hMenu->setStyleSheet(QStringLiteral("QMenu::item { height: 20px; min-width: 85px; margin-left: 2px; }"));
    for (const ZColorItem& stItem : ColorItems()) {
        const QColor hColor = QColor::fromRgb(stItem.nRgb);
        QAction* hAction = hMenu->addAction(ZToolImages::Swatch(hColor), QString::fromUtf8(stItem.szText));
        hAction->setObjectName(QStringLiteral("m_hToolStripMenuItem") + QLatin1String(stItem.szName));
        // The colour is captured by value, since the loop variable is gone by the time an entry is
        // chosen.
        connect(hAction, &QAction::triggered, this, [this, hColor] { OnColor(hColor); });
        m_hColorActions.append(hAction);
    }
    m_hToolBtnColores->setMenu(hMenu);
    m_hToolStrip->addWidget(m_hToolBtnColores);

    m_hToolBtnBold = AddStyleButton("m_hToolBtnBold.Image", QStringLiteral("ボールド"));
    m_hToolBtnItalic = AddStyleButton("m_hToolBtnItalic.Image", QStringLiteral("イタリック"));
    m_hToolBtnUnder = AddStyleButton("m_hToolBtnUnder.Image", QStringLiteral("下線"));
    connect(m_hToolBtnBold, &QToolButton::clicked, this, [this] {
        OnStyleClick(m_hToolBtnBold, CFM_BOLD, QStringLiteral("OnBoldBtnClickでエラーが発生しました。{0}"));
    });
    connect(m_hToolBtnItalic, &QToolButton::clicked, this, [this] {
        OnStyleClick(m_hToolBtnItalic, CFM_ITALIC, QStringLiteral("OnItalicBtnClickでエラーが発生しました。{0}"));
    });
    connect(m_hToolBtnUnder, &QToolButton::clicked, this, [this] {
        OnStyleClick(m_hToolBtnUnder, CFM_UNDERLINE, QStringLiteral("OnUnderBtnClickでエラーが発生しました。{0}"));
    });
}

QToolButton* ZRichSetting::AddStyleButton(const char* p_szImage, const QString& p_sTip)
{
    auto* hButton = new QToolButton(m_hToolStrip);
    // Checkable makes Qt flip the state before it emits clicked, which OnStyleClick relies on.
    hButton->setCheckable(true);
    hButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    hButton->setIcon(ZToolImages::Image(QLatin1String(p_szImage)));
    hButton->setToolTip(p_sTip);
    hButton->setFixedSize(23, 22);
    m_hToolStrip->addWidget(hButton);
    return hButton;
}

// The index handler is connected already and m_bShowing is false here, so without the blocker the
// first family added would become current and be applied to the box's text.
void ZRichSetting::FillFaces()
{
    // The installed families in the font database's order, in one batch.
    const QSignalBlocker hBlock(m_hToolComboFont);
    m_hToolComboFont->addItems(QFontDatabase::families());
    m_hToolComboFont->setCurrentIndex(-1);
}

void ZRichSetting::KeepDualFontOnly()
{
    // The box no longer switches the keyboard or the font by itself for another script; the
    // second font for Asian text stays as it was.
    const qintptr nOptions = SendMessage(Handle(), EM_GETLANGOPTIONS, 0, 0);
    // The mask clears every option except IMF_DUALFONT, which is kept if it was set but not turned
    // on if it was clear.
    SendMessage(Handle(), EM_SETLANGOPTIONS, 0, nOptions & IMF_DUALFONT);
}

// Gives 0 when there is no box, so callers that need one check m_hRich first.
qint32 ZRichSetting::Handle() const
{
    return m_hRich ? m_hRich->Handle() : 0;
}

void ZRichSetting::resizeEvent(QResizeEvent* p_hEvent)
{
    QWidget::resizeEvent(p_hEvent);
    // The strip is in no layout, so it has to follow the widget's size by hand.
    m_hToolStrip->setGeometry(rect());
}

// --- Showing the selection -----------------------------------------------------------------

void ZRichSetting::RichSelectionChange()
{
    ZTraceGuard(QStringLiteral("RichSelectionChangeでエラーが発生しました。{0}"), [&] { ShowSelection(); });
}

void ZRichSetting::ShowSelection()
{
    if (!m_hRich)
        return;
    // Setting the edit text of the size list emits editTextChanged, which would send the shown
    // size back to the selection. The flag makes the handlers return early; the guard restores the
    // former value on every way out, so a nested call does not clear it too soon.
    const bool bWasShowing = std::exchange(m_bShowing, true);
    const auto hRestore = qScopeGuard([&] { m_bShowing = bWasShowing; });

    CHARFORMATW stFormat = EmptyFormat(CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE);
    // The mask says on input which attributes are wanted, and on return which of them are the same
    // throughout the selection.
    SendMessage(Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<qintptr>(&stFormat));
    // One face over the whole selection: the selection has a font.
    if (stFormat.dwMask & CFM_FACE) {
        m_hToolComboFont->setEditText(stFormat.FaceName());
        // Whole points only, by integer division: 240 twips show as 12, 210 as 10. This rounded
        // text must not be applied, another reason for the flag.
        m_hToolComboSize->setEditText(QString::number(stFormat.yHeight / 20));
        // A style counts only when it is uniform and on. A partly bold selection leaves the button
        // up, so the next click makes all of it bold.
        const auto Has = [&](quint32 p_nMask, quint32 p_nEffect) {
            return (stFormat.dwMask & p_nMask) != 0 && (stFormat.dwEffects & p_nEffect) != 0;
        };
        // setChecked emits toggled but not clicked, so the style handlers do not run from here.
        m_hToolBtnBold->setChecked(Has(CFM_BOLD, CFE_BOLD));
        m_hToolBtnItalic->setChecked(Has(CFM_ITALIC, CFE_ITALIC));
        m_hToolBtnUnder->setChecked(Has(CFM_UNDERLINE, CFE_UNDERLINE));
    } else {
        m_hToolComboFont->setEditText(QString());
        // The blank text would fail as a number in ApplySize if m_bShowing did not stop it.
        m_hToolComboSize->setEditText(QString());
        m_hToolBtnBold->setChecked(false);
        m_hToolBtnItalic->setChecked(false);
        m_hToolBtnUnder->setChecked(false);
    }
}

// --- Applying the user's choices ---------------------------------------------------------

void ZRichSetting::SetCharFormat(CHARFORMATW& p_stFormat)
{
    if (!m_hRich)
        throw ZError(QStringLiteral("The rich-text box is gone."));
    // The record goes to the selection, and attributes outside its mask stay as they are. A result
    // of 0 means failure, which is turned into an exception for the caller's ZTraceGuard.
    if (SendMessage(Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<qintptr>(&p_stFormat)) == 0)
        throw ZError(QStringLiteral("The rich-text box refused the format."));
}

void ZRichSetting::OnFontSelectionIndexChanged(int p_nIndex)
{
    if (m_bShowing)
        return;
    ZTraceGuard(QStringLiteral("OnFontSelectionIndexChangedでエラーが発生しました。{0}"), [&] {
        const QString sFace = m_hToolComboFont->currentText();
        // The index is -1 when no entry is current, which names no font to apply.
        if (p_nIndex < 0 || sFace.isEmpty())
            return;
        CHARFORMATW stFormat = EmptyFormat(CFM_FACE);
        stFormat.SetFaceName(sFace);
        SetCharFormat(stFormat);
    });
}

// Picking an entry can also change the edit text, and then OnSizeTextChanged applies the same size
// as well. When the text already reads the same, this signal is the only one.
void ZRichSetting::OnSizeSelectionIndexChanged(int p_nIndex)
{
    if (m_bShowing || p_nIndex < 0)
        return;
    ZTraceGuard(QStringLiteral("OnSizeSelectionIndexChangedでエラーが発生しました。{0}"),
                [&] { ApplySize(m_hToolComboSize->itemText(p_nIndex)); });
}

// Runs on each keystroke: typing 12 applies 1 point, then 12.
void ZRichSetting::OnSizeTextChanged(const QString& p_sText)
{
    if (m_bShowing)
        return;
    ZTraceGuard(QStringLiteral("OnSizeTextChangedでエラーが発生しました。{0}"), [&] { ApplySize(p_sText); });
}

void ZRichSetting::ApplySize(const QString& p_sText)
{
    bool bNumber = false;
    // The C locale makes the decimal sign a point whatever the system's settings are. Empty text
    // is no number and ends in the exception below.
    const double nPoints = QLocale::c().toDouble(p_sText.trimmed(), &bNumber);
    if (!bNumber)
        throw ZError(QStringLiteral("Input string '%1' was not in a correct format.").arg(p_sText));
    // Fractions of a twip are dropped: 10.5 points give 210, while 0.04 gives 0 and is refused.
    // The range test is written negated so that NaN, which fails every comparison, is refused too.
    const double nTwips = std::trunc(nPoints * 20);
    // Past these bounds a size is no size the box can show (and would not fit the field).
    if (!(nTwips >= 1 && nTwips <= s_nMaxTwips))
        throw ZError(QStringLiteral("The size %1 is outside 0.05 to 1638 points.").arg(p_sText));
    CHARFORMATW stFormat = EmptyFormat(CFM_SIZE);
    stFormat.yHeight = qint32(nTwips);
    SetCharFormat(stFormat);
}

void ZRichSetting::OnStyleClick(QToolButton* p_hButton, quint32 p_nMask, const QString& p_sErrorText)
{
    ZTraceGuard(p_sErrorText, [&] {
        // The button has toggled already: its state is the style wanted.
        CHARFORMATW stFormat = EmptyFormat(p_nMask);
        // The mask can serve as the effect because the CFM and CFE values of bold, italic and
        // underline are the same bits. Zero effects under a set mask turn the style off.
        stFormat.dwEffects = p_hButton->isChecked() ? p_nMask : 0;
        SetCharFormat(stFormat);
    });
}

// Merging a format that holds only a foreground keeps font, size and styles. With no selection the
// colour applies to text typed next. A missing box is passed over silently here, where
// SetCharFormat throws.
void ZRichSetting::OnColor(QColor p_hColor)
{
    if (!m_hRich)
        return;
    QTextCharFormat hFormat;
    hFormat.setForeground(p_hColor);
    m_hRich->mergeCurrentCharFormat(hFormat);
}
