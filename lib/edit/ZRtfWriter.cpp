#include "edit/ZRtfWriter.h"

#include <QTextDocument>

QString ZRtfWriter::Write(const QTextDocument& p_hDocument)
{
    return Write(p_hDocument, 0, p_hDocument.characterCount() - 1);
}

QString ZRtfWriter::Write(const QTextDocument&, int, int)
{
    return QStringLiteral("{\\rtf1\\ansi}");
}
