// An off-screen drawing surface, itself a node that shows what was drawn
// into it (anchor at its centre, content size = its pixel size).
//
//   surface->beginWithClear({0, 0, 0, 1});
//   surface->drawNode(*background);   // as laid out on screen
//   surface->end();
//   surface->saveToFile("RenderedImage.jpg", ImageFormat::Jpeg);
//
// Surface pixels map one to one onto world units from the screen's bottom
// left corner. Drawing needs the director's renderer; in a logic-only run
// draws are skipped (logged once) and the surface holds its clear colour.
//
// Alpha: content is premultiplied, except after an opaque clear. Then every
// pixel starts at alpha 1, normal drawing keeps it there, and writes to the
// alpha channel alone (colour mask) leave colours untouched and alpha
// lowered: the surface then holds straight alpha and is shown with the
// straight blend, so a hole cut with BlendFunc::erase() shows what lies
// beneath.
#pragma once

#include <memory>
#include <string>

#include "engine/render/blend.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"

namespace vz {

class RenderTarget;
class Texture;

class RenderTexture : public Node {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture() override;
  // Sizes below one pixel become one.
  static Ref<RenderTexture> create(int width, int height);

  // Starts drawing, keeping the content.
  void begin();
  // Starts drawing on a surface cleared to `color` (straight alpha).
  void beginWithClear(Color4F color);
  // Draws `node` and its subtree with their world transforms, between begin
  // and end. Hidden nodes draw nothing.
  void drawNode(Node& node);
  // Which channels the following draws write, between begin and end.
  void setColorMask(bool red, bool green, bool blue, bool alpha);
  // Ends drawing; the content is ready to show, read or save.
  void end();
  bool isDrawingInto() const { return drawing_; }

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  const Ref<Texture>& texture() const;
  bool holdsStraightAlpha() const { return straight_; }

  // The stored pixels, row 0 at the top (as the screen shows them).
  Image readPixels();
  // Saves into the writable directory under `fileName` (a bare name): PNG
  // with straight alpha, or JPEG of red, green and blue composited on black.
  // Written atomically; false, logged, on failure.
  bool saveToFile(const std::string& fileName, ImageFormat format);
  // The same, with the pixels read now and the encoding and the write left
  // to the ImageSaver's worker (reported in the next frame). False, logged,
  // for a name that is not a bare file name.
  bool saveToFileInBackground(const std::string& fileName, ImageFormat format);

  // How the surface is shown; by default it follows the content's alpha.
  void setBlendFunc(BlendFunc blend);
  BlendFunc blendFunc() const;

  void draw(Renderer& renderer, const Affine& toWorld) override;

 private:
  Renderer* activeRenderer();
  // The pixels as `format` stores them; false, logged, for a bad name.
  bool pixelsToSave(const std::string& fileName, ImageFormat format, Image& out);
  int width_, height_;
  std::unique_ptr<RenderTarget> target_;
  bool drawing_ = false;
  bool straight_ = false;
  bool blendSet_ = false;
  BlendFunc blend_;
  Color4F lastClear_{0, 0, 0, 0};
  bool warnedNoRenderer_ = false;
};

}  // namespace vz
