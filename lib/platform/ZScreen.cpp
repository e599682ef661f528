/*
 * Reads the primary screen's bounds and decides, from the environment and the platform name,
 * whether the program can place its own windows.
 */
#include "platform/ZScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace ZScreen {

QRect PrimaryBounds()
{
    const QScreen* hScreen = QGuiApplication::primaryScreen();
    return hScreen ? hScreen->geometry() : QRect();
}

bool UseX11WhereAvailable()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

bool PlacesWindows(const QString& p_sPlatform)
{
    // The prefix test also covers variants such as "wayland-egl".
    return !p_sPlatform.startsWith(QLatin1String("wayland"));
}

bool PlacesWindows()
{
    return PlacesWindows(QGuiApplication::platformName());
}

} // namespace ZScreen
