/*
 * Builds the font under its requested family name, after registering its substitutes once per
 * process.
 */
#include "edit/ZUiFont.h"

#include <QStringList>

#include <mutex>

QFont ZUiFont::MsUiGothic(int p_nPointSize)
{
    static std::once_flag s_hMapped;
    std::call_once(s_hMapped, [] {
        // Substitutes already registered for the family are kept.
        if (QFont::substitutes(QLatin1String(FamilyName)).isEmpty())
            QFont::insertSubstitutions(QLatin1String(FamilyName), {QLatin1String(SubstituteName), QLatin1String(FallbackName)});
    });
    QFont hFont(QLatin1String(FamilyName), p_nPointSize);
    hFont.setStyleHint(QFont::SansSerif);
    return hFont;
}
