#pragma once

#include "ZMessageLibExport.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>

// The rich-edit messages that reach a rich-text box (ZRichTextBox) by its handle, with the
// character format record they carry. The record keeps the byte layout of the rich-edit
// character format (92 bytes, little-endian on this platform), so a host that fills one by
// offset gets the same result.

// Messages.
inline constexpr quint32 EM_GETCHARFORMAT = 0x43A;
inline constexpr quint32 EM_SETCHARFORMAT = 0x444;
inline constexpr quint32 EM_SETLANGOPTIONS = 0x478;
inline constexpr quint32 EM_GETLANGOPTIONS = 0x479;

// wParam of the character format messages: the box's default format, the selection (the
// insertion point when nothing is selected), the whole text.
inline constexpr quint32 SCF_DEFAULT = 0x0;
inline constexpr quint32 SCF_SELECTION = 0x1;
inline constexpr quint32 SCF_ALL = 0x4;

// dwMask: which fields of the record are meant (set) or are the same over the whole range (get).
inline constexpr quint32 CFM_BOLD = 0x1;
inline constexpr quint32 CFM_ITALIC = 0x2;
inline constexpr quint32 CFM_UNDERLINE = 0x4;
inline constexpr quint32 CFM_STRIKEOUT = 0x8;
inline constexpr quint32 CFM_FACE = 0x20000000;
inline constexpr quint32 CFM_COLOR = 0x40000000;
inline constexpr quint32 CFM_SIZE = 0x80000000;

// dwEffects.
inline constexpr quint32 CFE_BOLD = 0x1;
inline constexpr quint32 CFE_ITALIC = 0x2;
inline constexpr quint32 CFE_UNDERLINE = 0x4;
inline constexpr quint32 CFE_STRIKEOUT = 0x8;
inline constexpr quint32 CFE_AUTOCOLOR = 0x40000000;

// Language options.
inline constexpr quint32 IMF_AUTOKEYBOARD = 0x1;
inline constexpr quint32 IMF_AUTOFONT = 0x2;
inline constexpr quint32 IMF_DUALFONT = 0x80;

// The character format record.
struct CHARFORMATW
{
    static constexpr int FaceNameSize = 32; // UTF-16 units, the terminating 0 included

    quint32 cbSize = sizeof(CHARFORMATW);
    quint32 dwMask = 0;
    quint32 dwEffects = 0;
    qint32 yHeight = 0;      // twips, 1/20 point
    qint32 yOffset = 0;
    quint32 crTextColor = 0; // 0x00BBGGRR
    quint8 bCharSet = 0;
    quint8 bPitchAndFamily = 0;
    char16_t szFaceName[FaceNameSize] = {};

    // The face name up to its terminating 0, never past the field.
    ZM_EXPORT QString FaceName() const;
    // Writes at most 31 units of p_sFace and the terminating 0; a longer name is cut.
    ZM_EXPORT void SetFaceName(const QString& p_sFace);
};
static_assert(sizeof(CHARFORMATW) == 92);
static_assert(offsetof(CHARFORMATW, yHeight) == 12);
static_assert(offsetof(CHARFORMATW, crTextColor) == 20);
static_assert(offsetof(CHARFORMATW, bCharSet) == 24);
static_assert(offsetof(CHARFORMATW, szFaceName) == 26);

// Sends a message to the rich-text box with the handle hWnd and returns its answer:
//   EM_GETCHARFORMAT  fills the CHARFORMATW at lParam with the format of the range given by
//                     wParam and returns the mask of the fields the whole range shares;
//   EM_SETCHARFORMAT  applies the fields of the CHARFORMATW at lParam named by its mask to
//                     that range; 1 when done;
//   EM_GETLANGOPTIONS returns the box's language options;
//   EM_SETLANGOPTIONS sets them to lParam; 1.
// An unknown handle or message, an absent record or one whose cbSize is not 92 returns 0 and
// changes nothing. lParam is as wide as an address, so a record's address fits in it.
ZM_EXPORT qintptr SendMessage(qint32 hWnd, quint32 Msg, quint32 wParam, qintptr lParam);
