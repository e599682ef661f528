#pragma once

#include "platform/ZPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

// Puts the character modules that zm_add_test_character builds into the plug-in directory of a
// test (normally the one of a ZTempLibraryDir), under the file name the test wants.
namespace ZTestModule {

// <build>/tests/modules/<target>.zpl; test programs live in <build>/tests.
inline QString BuiltPath(const QString& p_sTarget)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/modules/") + p_sTarget + QStringLiteral(".zpl");
}

// Copies the module built as p_sTarget to <plug-in directory>/p_sFileName, creating the
// directory; returns false when the module is not built or can't be copied.
inline bool Install(const QString& p_sTarget, const QString& p_sFileName)
{
    const QString sDirectory = ZPlatform::PluginDirectory();
    const QString sPath = sDirectory + QLatin1Char('/') + p_sFileName;
    QFile::remove(sPath);
    return QDir().mkpath(sDirectory) && QFile::copy(BuiltPath(p_sTarget), sPath);
}

} // namespace ZTestModule
