/*
 * Switches the global trace to a known folder, clock and level, then reads the log file back and
 * cuts its lines into fields. The readers build on each other: Text decodes the file, Lines drops
 * the time stamp, and the other two filter or shorten that.
 */
#include "support/ZTraceCapture.h"

#include "config/ZTrace.h"
#include "platform/ZCodePage.h"

#include <QFile>

namespace {

QDateTime FixedClock()
{
    return QDateTime(QDate(2008, 3, 5), QTime(14, 7, 9));
}

} // namespace

ZTraceCapture::ZTraceCapture(const QString& p_sDirectory)
    : m_sDirectory(p_sDirectory)
{
    ZTrace::SetClock(&FixedClock);
    ZTrace::SetTraceDirectory(m_sDirectory);
    ZTrace::SetTraceLogLevel(4);
}

ZTraceCapture::~ZTraceCapture()
{
    ZTrace::SetTraceLogLevel(0);
    ZTrace::SetClock(nullptr);
}

QString ZTraceCapture::LogPath() const
{
    // The date is that of FixedClock, 5 March 2008; the two must change together.
    return m_sDirectory + QStringLiteral("/ZM20080305.log");
}

QString ZTraceCapture::Text() const
{
    QFile hFile(LogPath());
    // A log not written yet reads as empty text and so gives no lines.
    return hFile.open(QIODevice::ReadOnly) ? ZCodePage::FromCp932(hFile.readAll()) : QString();
}

QStringList ZTraceCapture::Lines() const
{
    // "yyyy/MM/dd hh:mm:ss,TAG,nnnnnnnn,description": all but the time stamp.
    QStringList hLines;
    for (const QString& sLine : Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        hLines.append(sLine.section(QLatin1Char(','), 1));
    return hLines;
}

QStringList ZTraceCapture::Lines(const char* p_szTag) const
{
    QStringList hLines;
    // Field 2 runs to the end, so commas in a description survive: "ERR,00000001,a,b" gives "a,b".
    for (const QString& sLine : Lines())
        if (sLine.section(QLatin1Char(','), 0, 0) == QLatin1String(p_szTag))
            hLines.append(sLine.section(QLatin1Char(','), 2));
    return hLines;
}

QStringList ZTraceCapture::Descriptions() const
{
    QStringList hLines;
    for (const QString& sLine : Lines())
        hLines.append(sLine.section(QLatin1Char(','), 2));
    return hLines;
}

void ZTraceCapture::Clear()
{
    QFile::remove(LogPath());
}
