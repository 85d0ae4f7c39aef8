#pragma once
// The pictures of the characters that labels compose their text from.
#include "picture_folder.h"

namespace skin::strips {

void paintGlyphStrips(PictureFolder& pics);

}  // namespace skin::strips
