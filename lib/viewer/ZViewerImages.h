#pragma once

#include <QIcon>
#include <QPixmap>

// The images of the log viewer, drawn here rather than shipped: the folder of the tree, closed
// and open, the refresh, next and previous buttons, and the window's icon. They are painted on
// transparent pixels, which is what the transparency colours of the tool bar and tree images
// stand for.
namespace ZViewerImages {

// 16 x 16 images.
QPixmap FolderClosed();
QPixmap FolderOpen();
QPixmap Refresh();
QPixmap SearchNext();
QPixmap SearchPrevious();
// The window icon, at 16, 32 and 48 pixels.
QIcon WindowIcon();

} // namespace ZViewerImages
