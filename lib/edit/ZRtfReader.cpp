#include "edit/ZRtfReader.h"

#include "platform/ZError.h"

#include <QTextCursor>

bool ZRtfReader::IsRtf(QStringView p_sText)
{
    return p_sText.startsWith(QLatin1String("{\\rtf"));
}

void ZRtfReader::Read(QStringView p_sRtf, QTextCursor& p_hCursor)
{
    if (!IsRtf(p_sRtf))
        throw ZError(QStringLiteral("File format is not valid."));
    Q_UNUSED(p_hCursor);
}
