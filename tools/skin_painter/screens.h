#pragma once
// The 800 x 600 backgrounds of the full-window screens.
#include "picture_folder.h"

namespace skin::screens {

void paintBackgrounds(PictureFolder& pics);
// The program's icon, painted at its own size: the main window's logo.
QImage appIcon(int pixels);

}  // namespace skin::screens
