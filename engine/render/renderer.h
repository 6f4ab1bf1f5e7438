// The renderer draws frames of the scene graph on an OpenGL ES 2.0 class API.
//
// Nodes submit textured triangles from Node::draw; nothing reaches GL until
// the pass flushes. A pass (the screen, or an off-screen target) sorts its
// commands by global z order (stable: ties keep submission order, which is
// the tree's child order and order of addition) and merges neighbours that
// share texture, blend function, shader, colour mask and clip into one draw
// call, streamed through one vertex buffer.
//
// Colours: textures hold premultiplied alpha and the default blend is
// (ONE, ONE_MINUS_SRC_ALPHA); a node's opacity multiplies its own quad only.
//
// The renderer needs a current GL context while it draws and when it is
// destroyed. Logic-only runs have no renderer (the director's is null).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/render/blend.h"
#include "engine/render/drawable.h"
#include "engine/render/image.h"

namespace vz {

class RenderTarget;
class Texture;

// One corner of a drawn triangle: position in world units (origin bottom
// left, y up), texture coordinate, colour (premultiplied by opacity when
// the blend expects premultiplied sources; see vertexColor).
struct Vertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  Color4B color;
};

struct RenderStats {
  unsigned drawCalls = 0;
  unsigned quads = 0;  // triangles / 2
  unsigned triangles = 0;
  unsigned passes = 0;  // flushed passes (screen and off-screen)
  // Off-screen passes not drawn because their target already held exactly
  // what they would draw.
  unsigned keptPasses = 0;
  // Flushes between a pass's draws, which start a software rasteriser on
  // the triangles issued so far (none on a GPU).
  unsigned flushes = 0;
};

class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears, visits the tree rooted at `root` in draw order and flushes.
  virtual void drawFrame(Drawable& root);

  // --- The screen ----------------------------------------------------------
  // Pixels of the default framebuffer (default: the GL viewport at the first
  // frame). The world units shown are the visible size the owner hands over
  // (the director, whenever its own changes), or the framebuffer size while
  // that is unset.
  void setFramebufferSize(int width, int height);
  int framebufferWidth() const;
  int framebufferHeight() const;
  void setVisibleSize(Size world);
  void setClearColor(Color4F color);

  // --- Submission (from Node::draw) ----------------------------------------
  // Corners in the order bottom left, bottom right, top left, top right.
  void submitQuad(Texture* texture, BlendFunc blend, const Vertex (&corners)[4], float globalZ);
  // `quadCount` quads of four corners each, in the same corner order.
  void submitQuads(Texture* texture, BlendFunc blend, const Vertex* corners, size_t quadCount,
                   float globalZ);
  // Room for one quad's four corners (in the order of submitQuad) that the
  // caller fills at once, before anything else is submitted: the corners
  // are written in place instead of copied. Null outside a pass.
  Vertex* appendQuad(Texture* texture, BlendFunc blend, float globalZ);
  // A triangle list; indices count from the first of `vertices`.
  void submitMesh(Texture* texture, BlendFunc blend, const Vertex* vertices, size_t vertexCount,
                  const uint16_t* indices, size_t indexCount, float globalZ);
  // Fills `rect` (in a node's coordinates, mapped to the screen by
  // `toWorld`) with one colour (straight alpha), ordered by `globalZ` like
  // every other drawing (colour layers, the black of a fade).
  virtual void drawSolidRect(const Affine& toWorld, const Rect& rect, Color4B color, float globalZ);

  // The vertex colour of a tint and opacity: premultiplied when the blend's
  // source factor is ONE, straight otherwise.
  static Color4B vertexColor(Color3B tint, uint8_t opacity, BlendFunc blend);
  // The four corners of `local` placed by `toWorld`, with texture
  // coordinates (u0, v0) at the bottom left and (u1, v1) at the top right.
  static void rectCorners(const Affine& toWorld, const Rect& local, float u0, float v0, float u1,
                          float v1, Color4B color, Vertex (&out)[4]);

  // --- State of the commands that follow -----------------------------------
  // Clips to a world rectangle, intersected with the enclosing clip.
  void pushClipRect(const Rect& worldRect);
  void popClipRect();
  // Which channels later commands write (e.g. alpha only).
  void setColorMask(bool red, bool green, bool blue, bool alpha);

  // --- Off-screen passes ---------------------------------------------------
  // Commands until endTarget() draw into `target`, laid out as on screen
  // (one world unit per target pixel, origin bottom left). With `clear` the
  // target is cleared to it first; without, earlier content is kept.
  // Passes nest (a grid inside a drawing surface inside a frame).
  void beginTarget(RenderTarget& target, const Color4F* clear);
  void endTarget();
  // True while a pass is open (inside drawFrame or beginTarget).
  bool isDrawing() const;

  // --- A lost GL context ---------------------------------------------------
  // Call once a new GL context replaced a lost one and is current (a phone
  // back from the background), outside a pass. Every texture, shader
  // program, buffer and framebuffer of the old context is forgotten, never
  // deleted; each is made again where it is next used, pictures from their
  // sources; drawing surfaces are drawn again now. Returns how many.
  size_t recreateGlObjects();

  // --- Counters and read-back ----------------------------------------------
  // The last drawFrame, its off-screen passes included.
  const RenderStats& lastFrameStats() const;
  // Everything drawn since the renderer was made.
  const RenderStats& totalStats() const;
  // The default framebuffer as last drawn (call after drawFrame, before
  // the buffer swap), upright, alpha forced to opaque.
  Image readFramebuffer();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vz
