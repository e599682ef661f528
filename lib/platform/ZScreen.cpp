#include "platform/ZScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace ZScreen {

QRect PrimaryBounds()
{
    const QScreen* hScreen = QGuiApplication::primaryScreen();
    return hScreen ? hScreen->geometry() : QRect();
}

} // namespace ZScreen
