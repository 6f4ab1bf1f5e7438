/*
 * Keeps a texture of the label's text in step with its settings and draws it as one quad. The
 * setters store a value and call refresh, which gets the font from the cache, renders the text,
 * replaces the texture and sets the content size. Drawing only reads that result, so any new
 * setting that affects the glyphs has to go through refresh too.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/font_cache.h"

namespace vz {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Ref<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, Size dimensions, TextHAlign hAlign,
                                TextVAlign vAlign) {
  // Fields are set directly rather than through the setters, so the text is rendered once and not
  // once per setting.
  auto label = make<Label>();
  label->text_ = text;
  label->fontFile_ = fontFile;
  label->fontSize_ = fontSize;
  label->style_.dimensions = dimensions;
  label->style_.hAlign = hAlign;
  label->style_.vAlign = vAlign;
  label->refresh();
  return label;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  refresh();
}

void Label::setFontFile(const std::string& fontFile) {
  fontFile_ = fontFile;
  refresh();
}

void Label::setFontSize(float size) {
  fontSize_ = size;
  refresh();
}

void Label::setDimensions(Size dimensions) {
  style_.dimensions = dimensions;
  refresh();
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
  style_.hAlign = h;
  style_.vAlign = v;
  refresh();
}

void Label::setTextColor(Color4B color) {
  style_.color = color;
  refresh();
}

void Label::refresh() {
  // Rounds to whole pixels and never below 1: 12.5 becomes 13, and 0.3 becomes 1 instead of 0.
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize_)));
  Image image = renderText(fonts::get(fontFile_, pixels), text_, style_);
  Size size = style_.dimensions;
  if (image.empty()) {
    texture_.reset();
  } else {
    // A dimension of 0 takes the image's extent: dimensions (200, 0) with an image 36 high give
    // 200 x 36. This has to be read before the image is moved into the texture.
    if (size.width <= 0) size.width = static_cast<float>(image.width());
    if (size.height <= 0) size.height = static_cast<float>(image.height());
    texture_ = Texture::createWithImage(std::move(image), "label:" + text_);
    // After a lost GL context the text is drawn again, not kept in memory.
    texture_->reloadByRendering([font = fontFile_, pixels, text = text_, style = style_] {
      // Works on copies, not on the label, and asks the cache again because closeAll may have
      // closed the font used the first time.
      return renderText(fonts::get(font, pixels), text, style);
    });
  }
  if (size.width < 0) size.width = 0;
  if (size.height < 0) size.height = 0;
  setContentSize(size);
}

void Label::draw(Renderer& renderer, const Affine& toWorld) {
  if (!texture_ || opacity() == 0) return;
  const BlendFunc blend = BlendFunc::premultiplied();
  // The quad has the texture's size, not the content size. The text colour is already in the
  // pixels; the node's colour and opacity come in through the vertices.
  const Rect whole({0, 0}, texture_->size());
  float u0, v0, u1, v1;
  textureCoordsOf(*texture_, whole, u0, v0, u1, v1);
  Vertex corners[4];
  Renderer::rectCorners(toWorld, whole, u0, v0, u1, v1,
                        Renderer::vertexColor(color(), opacity(), blend), corners);
  renderer.submitQuad(texture_.get(), blend, corners, globalZOrder());
}

}  // namespace vz
