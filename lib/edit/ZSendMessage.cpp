/*
 * Answers rich-edit messages sent to a rich-text box by handle. SendMessage() finds the box,
 * checks the record and hands it to GetCharFormat() or SetCharFormat(), which translate between
 * the fixed-size record and Qt's character formats. Reading turns each stretch of the selection
 * into a record and folds them into one whose mask keeps the shared fields. Writing turns the
 * masked fields into a sparse format that is merged over what is there. A record with an unusable
 * field is turned down whole, before the box is touched.
 */
#include "edit/ZSendMessage.h"

#include "edit/ZRichTextBox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr quint32 s_nAllMasks = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_FACE | CFM_COLOR | CFM_SIZE;
// The largest size a box takes: 1638 points.
constexpr qint32 s_nMaxHeight = 32760;

// One character format as the record carries it.
CHARFORMATW ToRecord(const QTextCharFormat& p_hFormat, const QFont& p_hDefault)
{
    // Attributes the format leaves open come from the default font, so the record can claim all
    // its fields in the mask.
    const QFont hFont = p_hFormat.font().resolve(p_hDefault);
    CHARFORMATW stRecord;
    stRecord.dwMask = s_nAllMasks;
    if (hFont.weight() > QFont::Medium)
        stRecord.dwEffects |= CFE_BOLD;
    if (hFont.italic())
        stRecord.dwEffects |= CFE_ITALIC;
    if (hFont.underline())
        stRecord.dwEffects |= CFE_UNDERLINE;
    if (hFont.strikeOut())
        stRecord.dwEffects |= CFE_STRIKEOUT;
    // A font sized in pixels is taken at 96 pixels per inch.
    const qreal nPoints = hFont.pointSizeF() > 0 ? hFont.pointSizeF() : hFont.pixelSize() * 72.0 / 96.0;
    // Twips: 12 points give 240, and so do 16 pixels, which are 12 points at 96 per inch.
    stRecord.yHeight = qint32(std::lround(nPoints * 20));
    if (p_hFormat.hasProperty(QTextFormat::ForegroundBrush) && p_hFormat.foreground().style() != Qt::NoBrush) {
        const QColor hColor = p_hFormat.foreground().color();
        // Red goes in the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x563412. With the
        // automatic colour the field stays 0, so two such records compare equal.
        stRecord.crTextColor = quint32(hColor.red()) | quint32(hColor.green()) << 8 | quint32(hColor.blue()) << 16;
    } else {
        stRecord.dwEffects |= CFE_AUTOCOLOR;
    }
    const QStringList hFamilies = hFont.families();
    stRecord.SetFaceName(hFamilies.isEmpty() ? hFont.family() : hFamilies.first());
    return stRecord;
}

// Clears from p_stInto's mask every field in which p_stOther differs.
void KeepShared(CHARFORMATW& p_stInto, const CHARFORMATW& p_stOther)
{
    // The values in p_stInto stay those of the first piece. Comparing each later piece with the
    // first is enough, and a bit once cleared is not set again. Bold 12 points followed by plain
    // 12 points loses CFM_BOLD and keeps CFM_SIZE.
    const auto Differs = [&](quint32 p_nEffect) { return (p_stInto.dwEffects & p_nEffect) != (p_stOther.dwEffects & p_nEffect); };
    quint32 nDiffer = 0;
    if (Differs(CFE_BOLD))
        nDiffer |= CFM_BOLD;
    if (Differs(CFE_ITALIC))
        nDiffer |= CFM_ITALIC;
    if (Differs(CFE_UNDERLINE))
        nDiffer |= CFM_UNDERLINE;
    if (Differs(CFE_STRIKEOUT))
        nDiffer |= CFM_STRIKEOUT;
    if (p_stInto.yHeight != p_stOther.yHeight)
        nDiffer |= CFM_SIZE;
    if (Differs(CFE_AUTOCOLOR) || p_stInto.crTextColor != p_stOther.crTextColor)
        nDiffer |= CFM_COLOR;
    // The whole array can be compared because SetFaceName() zeroes everything behind the name.
    if (!std::equal(std::begin(p_stInto.szFaceName), std::end(p_stInto.szFaceName), std::begin(p_stOther.szFaceName)))
        nDiffer |= CFM_FACE;
    p_stInto.dwMask &= ~nDiffer;
}

// The format of the selection: the first character's values, and in the mask the fields that
// every selected character shares. Nothing selected: the format the next typed text takes.
CHARFORMATW SelectionRecord(const ZRichTextBox& p_hBox)
{
    const QFont hDefault = p_hBox.document()->defaultFont();
    const QTextCursor hCursor = p_hBox.textCursor();
    if (!hCursor.hasSelection())
        return ToRecord(hCursor.charFormat(), hDefault);
    const int nStart = hCursor.selectionStart();
    const int nEnd = hCursor.selectionEnd();
    std::optional<CHARFORMATW> stResult;
    for (QTextBlock hBlock = p_hBox.document()->findBlock(nStart); hBlock.isValid() && hBlock.position() < nEnd;
         hBlock = hBlock.next()) {
        for (auto it = hBlock.begin(); !it.atEnd(); ++it) {
            const QTextFragment hFragment = it.fragment();
            // A fragment that only touches the range is left out: one at 0 with length 5 does not
            // count for a selection starting at 5.
            if (hFragment.position() + hFragment.length() <= nStart || hFragment.position() >= nEnd)
                continue;
            const CHARFORMATW stRecord = ToRecord(hFragment.charFormat(), hDefault);
            if (!stResult)
                stResult = stRecord;
            else
                KeepShared(*stResult, stRecord);
        }
    }
    // A selection of paragraph breaks only: the format at its start.
    return stResult ? *stResult : ToRecord(hCursor.charFormat(), hDefault);
}

// The character format the mask and fields of a record name; none when a field is unusable.
std::optional<QTextCharFormat> FromRecord(const CHARFORMATW& p_stRecord)
{
    // Fields outside the mask get no property, so merging this format leaves them alone in the
    // text.
    QTextCharFormat hFormat;
    const quint32 nMask = p_stRecord.dwMask;
    if (nMask & CFM_BOLD)
        hFormat.setFontWeight(p_stRecord.dwEffects & CFE_BOLD ? QFont::Bold : QFont::Normal);
    if (nMask & CFM_ITALIC)
        hFormat.setFontItalic((p_stRecord.dwEffects & CFE_ITALIC) != 0);
    if (nMask & CFM_UNDERLINE)
        hFormat.setFontUnderline((p_stRecord.dwEffects & CFE_UNDERLINE) != 0);
    if (nMask & CFM_STRIKEOUT)
        hFormat.setFontStrikeOut((p_stRecord.dwEffects & CFE_STRIKEOUT) != 0);
    if (nMask & CFM_SIZE) {
        // A bad height fails the record even when its other fields are usable. A height of 210
        // passes and gives 10.5 points.
        if (p_stRecord.yHeight <= 0 || p_stRecord.yHeight > s_nMaxHeight)
            return std::nullopt;
        hFormat.setFontPointSize(p_stRecord.yHeight / 20.0);
    }
    if (nMask & CFM_COLOR) {
        // The automatic colour is stored as an empty brush rather than left out: a merge would
        // keep the old colour if the property were missing. ToRecord() reads such a brush back as
        // automatic.
        if (p_stRecord.dwEffects & CFE_AUTOCOLOR)
            hFormat.setForeground(QBrush());
        else
            hFormat.setForeground(QColor(int(p_stRecord.crTextColor & 0xFF), int(p_stRecord.crTextColor >> 8 & 0xFF),
                                         int(p_stRecord.crTextColor >> 16 & 0xFF)));
    }
    if (nMask & CFM_FACE) {
        const QString sFace = p_stRecord.FaceName();
        if (sFace.isEmpty())
            return std::nullopt;
        hFormat.setFontFamilies({sFace});
    }
    return hFormat;
}

qintptr GetCharFormat(ZRichTextBox& p_hBox, quint32 p_nRange, CHARFORMATW& p_stRecord)
{
    // Copied over the caller's record as a whole, so members the mask does not cover are reset
    // too. A range other than these two returns 0 and leaves the record as it was.
    CHARFORMATW stRecord;
    if (p_nRange == SCF_SELECTION)
        stRecord = SelectionRecord(p_hBox);
    else if (p_nRange == SCF_DEFAULT)
        stRecord = ToRecord(QTextCharFormat(), p_hBox.document()->defaultFont());
    else
        return 0;
    p_stRecord = stRecord;
    return qintptr(stRecord.dwMask);
}

qintptr SetCharFormat(ZRichTextBox& p_hBox, quint32 p_nRange, const CHARFORMATW& p_stRecord)
{
    const std::optional<QTextCharFormat> hFormat = FromRecord(p_stRecord);
    if (!hFormat)
        return 0;
    switch (p_nRange) {
    case SCF_SELECTION:
        p_hBox.mergeCurrentCharFormat(*hFormat);
        return 1;
    case SCF_ALL: {
        // A cursor of its own selects the text, so the user's selection stays where it is.
        QTextCursor hCursor(p_hBox.document());
        hCursor.select(QTextCursor::Document);
        hCursor.mergeCharFormat(*hFormat);
        return 1;
    }
    case SCF_DEFAULT:
        // Attributes the record did not name are taken from the present default font.
        p_hBox.document()->setDefaultFont(hFormat->font().resolve(p_hBox.document()->defaultFont()));
        return 1;
    }
    return 0;
}

} // namespace

QString CHARFORMATW::FaceName() const
{
    return QString::fromUtf16(szFaceName, std::find(std::begin(szFaceName), std::end(szFaceName), u'\0') - szFaceName);
}

void CHARFORMATW::SetFaceName(const QString& p_sFace)
{
    // One unit is kept for the terminator, which the zero fill supplies: a name of 40 units is cut
    // to 31.
    const qsizetype nLength = std::min<qsizetype>(p_sFace.size(), FaceNameSize - 1);
    std::fill(std::begin(szFaceName), std::end(szFaceName), u'\0');
    std::copy_n(reinterpret_cast<const char16_t*>(p_sFace.utf16()), nLength, szFaceName);
}

qintptr SendMessage(qint32 hWnd, quint32 Msg, quint32 wParam, qintptr lParam)
{
    ZRichTextBox* hBox = ZRichTextBox::FromHandle(hWnd);
    if (!hBox)
        return 0;
    // lParam is a record's address only for the character format messages.
    const auto Record = [lParam]() -> CHARFORMATW* {
        // This reads cbSize through the address, so a non-zero lParam must point to readable
        // memory, and the caller must set cbSize before a get as well as a set.
        auto* pRecord = reinterpret_cast<CHARFORMATW*>(lParam);
        return pRecord && pRecord->cbSize == sizeof(CHARFORMATW) ? pRecord : nullptr;
    };
    switch (Msg) {
    case EM_GETCHARFORMAT:
        if (CHARFORMATW* pRecord = Record())
            return GetCharFormat(*hBox, wParam, *pRecord);
        return 0;
    case EM_SETCHARFORMAT:
        if (CHARFORMATW* pRecord = Record())
            return SetCharFormat(*hBox, wParam, *pRecord);
        return 0;
    case EM_GETLANGOPTIONS:
        return qintptr(hBox->LangOptions());
    case EM_SETLANGOPTIONS:
        hBox->SetLangOptions(quint32(lParam));
        return 1;
    }
    return 0;
}
