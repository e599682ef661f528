#pragma once

#include <QString>
#include <QStringList>

// Sends the trace to a folder of the test's own at the debug level, with a fixed clock, and
// reads back what was written. Restores level 0 and the real clock when it goes.
class ZTraceCapture
{
public:
    explicit ZTraceCapture(const QString& p_sDirectory);
    ~ZTraceCapture();
    ZTraceCapture(const ZTraceCapture&) = delete;
    ZTraceCapture& operator=(const ZTraceCapture&) = delete;

    // Every line written so far as "TAG,nnnnnnnn,description" (ERR, WRN, INF, DBG), oldest first.
    QStringList Lines() const;
    // The descriptions of the lines with the tag.
    QStringList Lines(const char* p_szTag) const;
    // The descriptions of every line, whatever its tag.
    QStringList Descriptions() const;
    // The whole log as written, for checks that something never appears in it.
    QString Text() const;
    // Forgets what was traced so far.
    void Clear();

private:
    QString LogPath() const;

    QString m_sDirectory;
};
