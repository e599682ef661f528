#include "platform/ZPlatform.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

namespace ZPlatform {

namespace {

QString InstalledLibraryDirectory()
{
    // The address of this function lies inside libZMessageLib.so, so dladdr names that file.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&InstalledLibraryDirectory), &info) != 0 && info.dli_fname != nullptr) {
        const QFileInfo hLibrary(QFile::decodeName(info.dli_fname));
        if (hLibrary.fileName().startsWith(QLatin1String("libZMessageLib.so")))
            return hLibrary.absolutePath();
    }
    // The library is linked into the program itself (the project's own tools and tests): its
    // directory is the library folder of the program's installation or build tree.
    const QFileInfo hProgram(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    return QDir::cleanPath(hProgram.absolutePath() + QLatin1Char('/') + QLatin1String(ZM_BIN_TO_LIB));
}

} // namespace

QString LibraryDirectory()
{
    const QString sOverride = qEnvironmentVariable(LibraryDirectoryOverrideVariable);
    if (!sOverride.isEmpty())
        return QDir::cleanPath(QDir(sOverride).absolutePath());
    static const QString s_sInstalled = InstalledLibraryDirectory();
    return s_sInstalled;
}

QString PluginDirectory()
{
    return LibraryDirectory() + QStringLiteral("/plugin/chara");
}

QString UserDataDirectory()
{
    return LibraryDirectory() + QStringLiteral("/Data/") + LoginName();
}

QString LoginName()
{
    // The login of a running process does not change, and looking it up reads the user database,
    // so it is looked up once.
    static const QString s_sLogin = [] {
        if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr)
            return QString::fromLocal8Bit(pw->pw_name);
        const QString sUser = qEnvironmentVariable("USER");
        return sUser.isEmpty() ? QStringLiteral("user") : sUser;
    }();
    return s_sLogin;
}

QString CombinePath(const QString& p_sBase, const QString& p_sPath)
{
    QString sPath = p_sPath;
    sPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(sPath))
        return sPath;
    if (p_sBase.endsWith(QLatin1Char('/')))
        return p_sBase + sPath;
    return p_sBase + QLatin1Char('/') + sPath;
}

} // namespace ZPlatform
