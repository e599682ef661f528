#pragma once

class QWidget;

// Palette settings that the message view and the log viewer share.
namespace ZViewPalette {

// Keeps the selection of a box or view drawn in its active colours while another control has
// the focus.
void KeepSelectionVisible(QWidget* p_hView);

} // namespace ZViewPalette
