// Prints where the library finds itself, its characters and its user data, and writes one
// trace line, so an installation can be checked at a glance.
#include "config/ZTrace.h"
#include "platform/ZPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "library directory:   " << ZPlatform::LibraryDirectory() << '\n';
    out << "plug-in directory:   " << ZPlatform::PluginDirectory() << '\n';
    out << "user data directory: " << ZPlatform::UserDataDirectory() << '\n';
    const QStringList hModules = QDir(ZPlatform::PluginDirectory()).entryList({QStringLiteral("*.zpl")}, QDir::Files, QDir::Name);
    out << "characters:          " << (hModules.isEmpty() ? QStringLiteral("(none installed)") : hModules.join(QStringLiteral(", "))) << '\n';
    return 0;
}
