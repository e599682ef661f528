/*
 * Sends the trace to a temporary directory at level 4 while the object lives, sets the level back
 * to 0 at its end, and reads the current day's log anew on each request.
 */
#include "ZTraceCapture.h"

#include "config/ZTrace.h"
#include "platform/ZCodePage.h"

#include <QDate>
#include <QFile>

ZTraceCapture::ZTraceCapture()
{
    ZTrace::SetTraceDirectory(m_dir.filePath(QStringLiteral("Trace")));
    ZTrace::SetTraceLogLevel(4);
}

ZTraceCapture::~ZTraceCapture()
{
    ZTrace::SetTraceLogLevel(0);
}

QString ZTraceCapture::LogPath() const
{
    return m_dir.filePath(QStringLiteral("Trace/ZM") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"));
}

QString ZTraceCapture::Text() const
{
    QFile hFile(LogPath());
    return hFile.open(QIODevice::ReadOnly) ? ZCodePage::FromCp932(hFile.readAll()) : QString();
}

QStringList ZTraceCapture::Descriptions() const
{
    QStringList hLines;
    // Cuts at the third comma only, so commas inside the description survive: "t,DBG,0,a,b" gives
    // "a,b".
    for (const QString& sLine : Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        hLines.append(sLine.section(QLatin1Char(','), 3));
    return hLines;
}

void ZTraceCapture::Clear()
{
    QFile::remove(LogPath());
}
