#pragma once

#include "support/ZTempDir.h"

#include <QString>

// A temporary library directory whose trace, at debug level, a test can read back as text.
class ZTraceCapture
{
public:
    ZTraceCapture();
    ~ZTraceCapture();
    ZTraceCapture(const ZTraceCapture&) = delete;
    ZTraceCapture& operator=(const ZTraceCapture&) = delete;

    const ZTempLibraryDir& Dir() const { return m_dir; }
    // Every line traced so far (today's file), decoded.
    QString Text() const;
    // The lines traced so far, without their time stamp, level and number columns.
    QStringList Descriptions() const;
    // Forgets what was traced so far.
    void Clear();

private:
    QString LogPath() const;

    ZTempLibraryDir m_dir;
};
