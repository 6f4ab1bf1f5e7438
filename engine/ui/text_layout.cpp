/*
 * Turns text into lines and the lines into one picture. layoutLines cuts the text at '\n' and
 * hands each paragraph to wrapParagraph, which measures growing candidates with textWidth.
 * renderText takes those lines, fixes the picture's size from the style or from the measured
 * extent, and has SDL_ttf render each line, which blitLine then tints and copies in. No state is
 * kept between calls, the font stays the caller's, and each SDL surface made here is freed here.
 */
#include "engine/ui/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace vz {
namespace {

// Gives 0 for a failed measurement as well as for empty text, so a paragraph SDL_ttf cannot
// measure counts as fitting and is kept whole.
int textWidth(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Breaks one paragraph between words so each line fits `maxWidth`; a word
// wider than the limit stands on its own line.
void wrapParagraph(TTF_Font* font, const std::string& para, float maxWidth,
                   std::vector<std::string>& out) {
  // A limit of 0 or less means no wrapping. An empty paragraph also leaves here, as one empty
  // line, so blank lines survive.
  if (maxWidth <= 0 || textWidth(font, para) <= maxWidth) {
    out.push_back(para);
    return;
  }
  std::string line;
  size_t pos = 0;
  while (pos <= para.size()) {
    size_t space = para.find(' ', pos);
    if (space == std::string::npos) space = para.size();
    std::string word = para.substr(pos, space - pos);
    std::string candidate = line.empty() ? word : line + " " + word;
    // The test for an empty line lets an over-wide word start a line; without it an empty line
    // would be pushed before that word.
    if (!line.empty() && textWidth(font, candidate) > maxWidth) {
      out.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    pos = space + 1;
  }
  out.push_back(line);
}

// Copies a rendered line's coverage into `image` at (x, y) in the colour.
void blitLine(SDL_Surface* line, Image& image, int x, int y, Color4B color) {
  // On a little-endian machine this format lays bytes out as R, G, B, A, which is why the coverage
  // is read at offset 3.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    int ty = y + row;
    if (ty < 0 || ty >= image.height()) continue;
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
    for (int col = 0; col < rgba->w; ++col) {
      int tx = x + col;
      if (tx < 0 || tx >= image.width()) continue;
      uint8_t coverage = src[col * 4 + 3];
      if (coverage == 0) continue;
      Color4B old = image.pixel(tx, ty);
      // Adding 127 rounds to nearest: coverage 200 with alpha 128 gives (25600 + 127) / 255 = 100.
      auto a = static_cast<uint8_t>((coverage * color.a + 127) / 255);
      // The stronger alpha wins, so where neighbouring lines overlap a faint edge does not wipe
      // out a solid stroke.
      if (a > old.a) image.setPixel(tx, ty, {color.r, color.g, color.b, a});
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

}  // namespace

std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, float maxWidth) {
  std::vector<std::string> lines;
  if (!font) return lines;
  size_t pos = 0;
  // With <= a trailing '\n' yields a last empty line: "a\n" gives "a" and "", and empty text gives
  // one empty line.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    wrapParagraph(font, text.substr(pos, nl - pos), maxWidth, lines);
    pos = nl + 1;
  }
  return lines;
}

Image renderText(TTF_Font* font, const std::string& text, const TextStyle& style) {
  if (!font) return {};
  const bool noLimit = style.dimensions.width <= 0 && style.dimensions.height <= 0;
  if (text.empty() && noLimit) return {};
  std::vector<std::string> lines = layoutLines(font, text, style.dimensions.width);
  const int lineHeight = TTF_FontLineSkip(font);
  int textW = 0;
  for (const std::string& l : lines) textW = std::max(textW, textWidth(font, l));
  const int textH = lineHeight * static_cast<int>(lines.size());
  const int w =
      style.dimensions.width > 0 ? static_cast<int>(std::ceil(style.dimensions.width)) : textW;
  const int h =
      style.dimensions.height > 0 ? static_cast<int>(std::ceil(style.dimensions.height)) : textH;
  // Empty text with just a height set ends here, since its width is 0; with just a width set it
  // gives a blank picture one line high.
  if (w <= 0 || h <= 0) return {};
  Image image(w, h);
  int top = 0;  // rows from the top of the picture
  // Text taller than the picture makes this negative: h 40 and textH 60 give -10, and blitLine
  // skips the rows outside.
  if (style.vAlign == TextVAlign::Center) top = (h - textH) / 2;
  if (style.vAlign == TextVAlign::Bottom) top = h - textH;
  const SDL_Color white = {255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // The white is never seen: blitLine reads the alpha alone and applies the style's colour
    // itself.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
    if (!s) continue;
    int x = 0;
    if (style.hAlign == TextHAlign::Center) x = (w - s->w) / 2;
    if (style.hAlign == TextHAlign::Right) x = w - s->w;
    blitLine(s, image, x, top + static_cast<int>(i) * lineHeight, style.color);
    SDL_FreeSurface(s);
  }
  return image;
}

}  // namespace vz
