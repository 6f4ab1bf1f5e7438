// The picture node: one texture (or a rectangle of it) drawn over the
// node's content rectangle. The anchor is the centre unless set; the content
// size is the texture's (or the rectangle's) size.
#pragma once

#include <string>

#include "engine/render/blend.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace vz {

class Sprite : public Node {
 public:
  Sprite();
  // A missing or unreadable picture gives a sprite showing the placeholder
  // (see TextureCache::addImage), never null.
  static Ref<Sprite> create(const std::string& fileName);
  // A null texture also shows the placeholder.
  static Ref<Sprite> createWithTexture(const Ref<Texture>& texture);
  static Ref<Sprite> createWithTexture(const Ref<Texture>& texture, const Rect& rect);

  // Shows another picture; its rectangle becomes the whole new texture and
  // the content size the texture's size.
  void setTexture(const Ref<Texture>& texture);
  void setTexture(const std::string& fileName);
  // With keepRect the content rectangle stays as it is and the whole new
  // picture is stretched into it (a photo put into a frame's place).
  void setTexture(const Ref<Texture>& texture, bool keepRect);
  void setTextureKeepingRect(const Ref<Texture>& texture) { setTexture(texture, true); }
  const Ref<Texture>& texture() const { return texture_; }

  // The part of the texture shown, in texture pixels with the origin at the
  // picture's top left; the content size becomes the rectangle's size.
  void setTextureRect(const Rect& rect);
  const Rect& textureRect() const { return rect_; }

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc blendFunc() const { return blend_; }
  void setFlippedX(bool flipped) { flipX_ = flipped; }
  void setFlippedY(bool flipped) { flipY_ = flipped; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  void draw(Renderer& renderer, const Affine& toWorld) override;

  // Texture coordinates of the shown rectangle, flips applied: (u0, v0) at
  // the content's bottom left, (u1, v1) at its top right.
  void textureCoords(float& u0, float& v0, float& u1, float& v1) const;

 private:
  // The small fields first: they fit in the space the node leaves at its end.
  BlendFunc blend_ = BlendFunc::premultiplied();
  bool flipX_ = false, flipY_ = false;
  Ref<Texture> texture_;
  Rect rect_;
};

// Texture coordinates of `rect` (texture pixels, origin top left) in
// `texture`, for either row order: (u0, v0) bottom left, (u1, v1) top right.
void textureCoordsOf(const Texture& texture, const Rect& rect, float& u0, float& v0, float& u1,
                     float& v1);

}  // namespace vz
