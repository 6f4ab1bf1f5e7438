// TrueType fonts opened once per file and pixel size (SDL_ttf). Fonts are
// found by bare name through the asset search path. Main thread only.
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace vz::fonts {

// The font, or null when the file is missing or not a font (logged and
// traced as `missing_asset` once per name).
TTF_Font* get(const std::string& fontFile, int pixelSize);
// Closes every font (shutdown, tests).
void closeAll();

}  // namespace vz::fonts
