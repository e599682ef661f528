/*
 * Redirects the library directory through an environment variable and puts the former state back
 * at the end.
 */
#include "support/ZTempDir.h"

#include "platform/ZPlatform.h"

ZTempLibraryDir::ZTempLibraryDir()
    : m_previous(qgetenv(ZPlatform::LibraryDirectoryOverrideVariable))
    , m_hadPrevious(qEnvironmentVariableIsSet(ZPlatform::LibraryDirectoryOverrideVariable))
{
    qputenv(ZPlatform::LibraryDirectoryOverrideVariable, m_dir.path().toLocal8Bit());
}

ZTempLibraryDir::~ZTempLibraryDir()
{
    // A variable that was set but empty is restored as empty, not removed.
    if (m_hadPrevious)
        qputenv(ZPlatform::LibraryDirectoryOverrideVariable, m_previous);
    else
        qunsetenv(ZPlatform::LibraryDirectoryOverrideVariable);
}
