#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary library directory for one test: the library directory override points at it for
// the test's lifetime, so the user data directory, the plug-in directory and the trace files
// of the test all land inside it and vanish with it.
class ZTempLibraryDir
{
public:
    ZTempLibraryDir();
    ~ZTempLibraryDir();
    ZTempLibraryDir(const ZTempLibraryDir&) = delete;
    ZTempLibraryDir& operator=(const ZTempLibraryDir&) = delete;

    QString path() const { return m_dir.path(); }
    // Path of a file or folder below the temporary directory.
    QString filePath(const QString& p_sRelative) const { return m_dir.filePath(p_sRelative); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};
