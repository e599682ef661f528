#pragma once

#include <QPixmap>

// The 16 × 16 page images of the demo's side tabs, drawn here: a letter, a paper plane and a
// person.
namespace ZDemoArt {

enum class ZPageImage { Inbox, Sent, Contacts };

QPixmap PageImage(ZPageImage p_ePage);

} // namespace ZDemoArt
