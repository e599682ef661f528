/*
 * Copies the highlight colours of a widget's active palette group into its inactive group.
 */
#include "edit/ZViewPalette.h"

#include <QPalette>
#include <QWidget>

void ZViewPalette::KeepSelectionVisible(QWidget* p_hView)
{
    QPalette hPalette = p_hView->palette();
    for (const QPalette::ColorRole eRole : {QPalette::Highlight, QPalette::HighlightedText})
        hPalette.setColor(QPalette::Inactive, eRole, hPalette.color(QPalette::Active, eRole));
    p_hView->setPalette(hPalette);
}
