// Opens the default character through the installed library and says where it came from.
#include "platform/ZPlatform.h"
#include "plugin/ZPluginManager.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ZPluginManager manager;
    const QString sName = ZPluginManager::GetDefaultPluginName();
    if (!manager.OpenPlugin(sName)) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(sName));
        return 1;
    }
    std::printf("%s opened from %s: %s\n", qPrintable(sName), qPrintable(ZPlatform::PluginDirectory()),
                qPrintable(manager.GetName()));
    return 0;
}
