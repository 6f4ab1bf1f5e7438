/*
 * Wraps an off-screen render target as a node: begin or beginWithClear opens a drawing pass,
 * drawNode and setColorMask work inside it, and end closes it. Calls out of that order are logged
 * and ignored. The last clear decides whether the content counts as straight or premultiplied
 * alpha, and showing, reading and saving all follow that flag. Without a renderer the pass is
 * still tracked, so the order checks work the same, and reading gives the clear colour.
 */
#include "engine/scene/render_texture.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/image_saver.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

namespace vz {
namespace {

// Clamps, then rounds to nearest: 0.5 becomes 128.
uint8_t toByte(float v) {
  const float clamped = v < 0 ? 0 : v > 1 ? 1 : v;
  return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

// Refusing separators and dot names keeps the saved file directly inside the writable directory.
bool isBareName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name != "." && name != "..";
}

}  // namespace

// The target is built from the clamped members, which works because they are declared before it.
RenderTexture::RenderTexture(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      target_(std::make_unique<RenderTarget>(width_, height_)) {
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({static_cast<float>(width_), static_cast<float>(height_)});
  // Drawn into on demand: what it holds comes back after a lost GL context.
  target_->setKeepsContents(true);
}

// Defined here, where RenderTarget is a complete type; the header just declares it, and unique_ptr
// needs the full type to delete it.
RenderTexture::~RenderTexture() = default;

Ref<RenderTexture> RenderTexture::create(int width, int height) {
  return make<RenderTexture>(width, height);
}

const Ref<Texture>& RenderTexture::texture() const { return target_->texture(); }

Renderer* RenderTexture::activeRenderer() {
  Renderer* r = Director::shared().renderer();
  if (!r && !warnedNoRenderer_) {
    warnedNoRenderer_ = true;
    log("drawing surface: no renderer (logic-only run); draws into it are skipped");
  }
  return r;
}

void RenderTexture::begin() {
  if (drawing_) {
    log("drawing surface: begin while already drawing, ignored");
    return;
  }
  drawing_ = true;
  // A null clear colour keeps the content, and the alpha flag stays as the last clear left it.
  if (Renderer* r = activeRenderer()) r->beginTarget(*target_, nullptr);
}

void RenderTexture::beginWithClear(Color4F color) {
  if (drawing_) {
    log("drawing surface: begin while already drawing, ignored");
    return;
  }
  drawing_ = true;
  lastClear_ = color;
  straight_ = color.a >= 1.0f;
  // The clear colour is straight; the surface stores it premultiplied.
  const Color4F stored{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
  if (Renderer* r = activeRenderer()) r->beginTarget(*target_, &stored);
}

void RenderTexture::drawNode(Node& node) {
  if (!drawing_) {
    log("drawing surface: drawNode outside begin/end, ignored");
    return;
  }
  Renderer* r = Director::shared().renderer();
  if (!r) return;
  const Node* parent = node.parent();
  // visit takes the parent's transform, so a node inside a tree lands where it appears in the
  // world, and one without a parent uses its own position alone.
  node.visit(*r, parent ? parent->nodeToWorldTransform() : Affine::identity());
}

void RenderTexture::setColorMask(bool red, bool green, bool blue, bool alpha) {
  if (!drawing_) {
    log("drawing surface: setColorMask outside begin/end, ignored");
    return;
  }
  if (Renderer* r = Director::shared().renderer()) r->setColorMask(red, green, blue, alpha);
}

void RenderTexture::end() {
  if (!drawing_) {
    log("drawing surface: end without begin, ignored");
    return;
  }
  drawing_ = false;
  if (Renderer* r = Director::shared().renderer()) r->endTarget();
}

Image RenderTexture::readPixels() {
  // Without a renderer, the image is filled with the clear colour in the form the surface would
  // store: (1, 0, 0, 0.5) reads as bytes 128, 0, 0, 128. Before any clear it is transparent black.
  if (Director::shared().renderer()) return target_->readPixels();
  const float a = lastClear_.a;
  const Color4F c =
      straight_ ? lastClear_ : Color4F{lastClear_.r * a, lastClear_.g * a, lastClear_.b * a, a};
  return Image(width_, height_, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)});
}

bool RenderTexture::pixelsToSave(const std::string& fileName, ImageFormat format, Image& out) {
  if (!isBareName(fileName)) {
    log("drawing surface: \"%s\" is not a plain file name, not saved", fileName.c_str());
    return false;
  }
  if (drawing_) log("drawing surface: saving %s while drawing into it", fileName.c_str());
  out = readPixels();
  // PNG wants straight alpha, so premultiplied content is divided back. Premultiplied colours
  // already equal a composite on black, so for JPEG just straight content needs converting.
  if (format == ImageFormat::Png) {
    if (!straight_) out.unpremultiplyAlpha();
  } else if (straight_) {
    out.premultiplyAlpha();  // composited on black
  }
  return true;
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format) {
  Image image;
  if (!pixelsToSave(fileName, format, image)) return false;
  return image.save(files::writablePath(fileName), format);
}

bool RenderTexture::saveToFileInBackground(const std::string& fileName, ImageFormat format) {
  Image image;
  if (!pixelsToSave(fileName, format, image)) return false;
  // The pixels are already copied out, so the surface may be redrawn at once. True means the image
  // was handed over, not that the file was written.
  ImageSaver::shared().save(std::move(image), files::writablePath(fileName), format);
  return true;
}

void RenderTexture::setBlendFunc(BlendFunc blend) {
  // Once set, this blend stays, whatever later clears do to the content's alpha.
  blend_ = blend;
  blendSet_ = true;
}

BlendFunc RenderTexture::blendFunc() const {
  if (blendSet_) return blend_;
  return straight_ ? BlendFunc::straight() : BlendFunc::premultiplied();
}

void RenderTexture::draw(Renderer& renderer, const Affine& toWorld) {
  // Makes (and clears) the surface if nothing was drawn into it yet, so
  // fresh GPU memory never shows.
  if (opacity() == 0 || !target_->framebuffer()) return;
  const Texture& tex = *target_->texture();
  float u0, v0, u1, v1;
  textureCoordsOf(tex, Rect({0, 0}, tex.size()), u0, v0, u1, v1);
  const BlendFunc blend = blendFunc();
  Vertex corners[4];
  Renderer::rectCorners(toWorld, Rect({0, 0}, contentSize()), u0, v0, u1, v1,
                        Renderer::vertexColor(color(), opacity(), blend), corners);
  renderer.submitQuad(target_->texture().get(), blend, corners, globalZOrder());
}

}  // namespace vz
