#pragma once

#include <string>

namespace lg::tools {

// Premultiplies the palette of an indexed PNG (as pngquant writes them) by the palette's
// alpha, in place: the pixels stay indices, so the file keeps its size, and the game uploads
// it as it decodes. False with `error` naming the file when it is not an indexed PNG.
bool premultiplyPalette(const std::string& path, std::string& error);

} // namespace lg::tools
