// Lays text out in lines and draws it into a picture: lines broken at '\n'
// and, within a width limit, between words; each line aligned left, centred
// or right; the block aligned top, centre or bottom within a height limit.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/image.h"

typedef struct _TTF_Font TTF_Font;

namespace vz {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
  Size dimensions;  // 0 in a direction: no limit, the text's own extent
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
  Color4B color;
};

// The lines of `text` as they will be drawn.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, float maxWidth);
// The picture of the text (straight alpha, row 0 at the top), its size the
// style's dimensions where set, else the text's extent. Empty for empty text
// without dimensions.
Image renderText(TTF_Font* font, const std::string& text, const TextStyle& style);

}  // namespace vz
