/*
 * Maps a rectangle of a texture onto a quad covering the node's content rectangle. Every way of
 * giving a picture ends in the setTexture that takes only a texture, which replaces null with a
 * placeholder and resets the rectangle to the whole texture, so a smaller rectangle must be set
 * afterwards.
 */
#include "engine/scene/sprite.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace vz {

void textureCoordsOf(const Texture& texture, const Rect& rect, float& u0, float& v0, float& u1,
                     float& v1) {
  const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
  // The whole picture (most sprites): the divisions below give 0 and 1.
  if (rect == Rect(0, 0, w, h) && w > 0 && h > 0) {
    u0 = 0;
    u1 = 1;
    v0 = texture.rowsBottomUp() ? 0.0f : 1.0f;
    v1 = texture.rowsBottomUp() ? 1.0f : 0.0f;
    return;
  }
  u0 = rect.minX() / w;
  u1 = rect.maxX() / w;
  // The rectangle counts rows from the top. For y 10 to 30 in a height of 100, bottom-up rows give
  // v0 = 0.7 and v1 = 0.9, the others v0 = 0.3 and v1 = 0.1.
  if (texture.rowsBottomUp()) {
    v0 = 1.0f - rect.maxY() / h;
    v1 = 1.0f - rect.minY() / h;
  } else {
    v0 = rect.maxY() / h;
    v1 = rect.minY() / h;
  }
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Ref<Sprite> Sprite::create(const std::string& fileName) {
  return createWithTexture(TextureCache::shared().addImage(fileName));
}

Ref<Sprite> Sprite::createWithTexture(const Ref<Texture>& texture) {
  auto sprite = make<Sprite>();
  sprite->setTexture(texture);
  return sprite;
}

Ref<Sprite> Sprite::createWithTexture(const Ref<Texture>& texture, const Rect& rect) {
  auto sprite = createWithTexture(texture);
  // Without a texture the rectangle is dropped, and the placeholder is shown whole at its own
  // size.
  if (texture) sprite->setTextureRect(rect);
  return sprite;
}

void Sprite::setTexture(const Ref<Texture>& texture) {
  texture_ = texture;
  if (!texture_) {
    log("sprite: no texture given, showing the placeholder");
    texture_ = Texture::createPlaceholder();
  }
  setTextureRect(Rect({0, 0}, texture_->size()));
}

void Sprite::setTexture(const std::string& fileName) {
  setTexture(TextureCache::shared().addImage(fileName));
}

void Sprite::setTexture(const Ref<Texture>& texture, bool keepRect) {
  if (!keepRect) {
    setTexture(texture);
    return;
  }
  // Read first, because setTexture overwrites the content size. Restoring only the size leaves the
  // rectangle on the whole new texture, which draw then stretches.
  const Size kept = contentSize();
  setTexture(texture);
  setContentSize(kept);
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::textureCoords(float& u0, float& v0, float& u1, float& v1) const {
  textureCoordsOf(*texture_, rect_, u0, v0, u1, v1);
  // Flipping exchanges texture coordinates only; the quad's corners stay where they are.
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) {
  if (!texture_ || opacity() == 0) return;
  float u0, v0, u1, v1;
  textureCoords(u0, v0, u1, v1);
  Vertex* corners = renderer.appendQuad(texture_.get(), blend_, globalZOrder());
  if (!corners) return;
  Renderer::rectCorners(toWorld, Rect({0, 0}, contentSize()), u0, v0, u1, v1,
                        Renderer::vertexColor(color(), opacity(), blend_),
                        *reinterpret_cast<Vertex(*)[4]>(corners));
}

}  // namespace vz
