// A text label drawn from a TrueType font: text, font file, size in points,
// optional dimensions with horizontal and vertical alignment, text colour.
// The text is drawn into a texture whenever one of them changes, so the
// content size is right at once (logic-only runs included). The anchor is
// the centre by default; the node's colour and opacity tint it as they do a
// picture.
#pragma once

#include <string>

#include "engine/render/blend.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/ui/text_layout.h"

namespace vz {

class Label : public Node {
 public:
  Label();
  // `dimensions` 0 = no size limit (the text's own extent).
  static Ref<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                  float fontSize, Size dimensions = {},
                                  TextHAlign hAlign = TextHAlign::Left,
                                  TextVAlign vAlign = TextVAlign::Top);

  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  void setFontFile(const std::string& fontFile);
  const std::string& fontFile() const { return fontFile_; }
  void setFontSize(float size);
  float fontSize() const { return fontSize_; }
  void setDimensions(Size dimensions);
  Size dimensions() const { return style_.dimensions; }
  void setAlignment(TextHAlign h, TextVAlign v);
  TextHAlign horizontalAlignment() const { return style_.hAlign; }
  TextVAlign verticalAlignment() const { return style_.vAlign; }
  // The colour the glyphs are drawn in (white by default).
  void setTextColor(Color4B color);
  Color4B textColor() const { return style_.color; }

  // The picture of the text; null for empty text or a missing font.
  const Ref<Texture>& texture() const { return texture_; }
  void draw(Renderer& renderer, const Affine& toWorld) override;

 private:
  void refresh();

  std::string text_;
  std::string fontFile_;
  float fontSize_ = 12;
  TextStyle style_;
  Ref<Texture> texture_;
};

}  // namespace vz
