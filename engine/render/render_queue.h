// Internal to the renderer: the commands of one pass and their batching.
// CPU only (no GL), so ordering and merging are testable without a context.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/blend.h"
#include "engine/render/renderer.h"

namespace vz {

class Texture;

constexpr uint8_t kMaskAll = 0xF;  // bits: 1 red, 2 green, 4 blue, 8 alpha
constexpr uint16_t kNoClip = 0;

// Everything that must match for two commands to share a draw call.
struct DrawState {
  Texture* texture = nullptr;
  BlendFunc blend;
  uint8_t colorMask = kMaskAll;
  uint16_t clip = kNoClip;  // index into the queue's clip rectangles
  // The picture has no transparent pixel, the blend gives the source itself
  // where the source is opaque, and every channel is written: drawn at full
  // opacity it needs no blending and hides what it covers. (Follows from the
  // fields above; set by the renderer, which knows the pictures.)
  bool opaqueSource = false;
  bool operator==(const DrawState&) const = default;
};

struct Batch {
  DrawState state;
  uint32_t firstVertex = 0;  // in uploadVertices(); indices count from here
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // Every vertex colour is an alpha times white, (a, a, a, a): the colour is
  // one number (the usual untinted picture, premultiplied).
  bool alphaOnly = true;
  // Drawn without blending: an opaque source (DrawState::opaqueSource) at
  // full opacity in every vertex gives the same pixels either way.
  bool opaque = false;
};

// The pixels a pass fills, and how many of them are blended with what lies
// under them (the rest are written over).
struct PixelCount {
  double filled = 0;
  double blended = 0;
};

class RenderQueue {
 public:
  void clear();
  bool empty() const { return commands_.empty(); }
  void addQuads(const DrawState& state, float globalZ, const Vertex* corners, size_t quadCount);
  // Room for `quadCount` quads of four corners, to be filled at once (the
  // next addition may move it).
  Vertex* appendQuads(const DrawState& state, float globalZ, size_t quadCount);
  void addMesh(const DrawState& state, float globalZ, const Vertex* vertices, size_t vertexCount,
               const uint16_t* indices, size_t indexCount);
  // A clip rectangle for DrawState::clip (world units); returns its index.
  uint16_t addClip(const Rect& rect);
  const Rect& clip(uint16_t index) const { return clips_[index]; }

  // The world rectangle the pass draws into (nothing outside it shows) and
  // the world units a pixel spans (the larger of its width and height);
  // unset, every quad counts whole and nothing is cut in part.
  void setViewport(const Rect& viewport, float unitsPerPixel) {
    viewport_ = viewport;
    cutMargin_ = 1.5f * unitsPerPixel;
  }
  // Orders the commands (global z, then submission) and merges neighbours
  // of equal state into batches of at most 65536 vertices.
  void build();
  const std::vector<Batch>& batches() const { return batches_; }
  const Vertex* uploadVertices() const;
  size_t uploadVertexCount() const;
  const std::vector<uint16_t>& uploadIndices() const { return uploadIndices_; }
  unsigned triangleCount() const { return static_cast<unsigned>(uploadIndices_.size() / 3); }
  // Quads and meshes left out of the batches because an opaque quad drawn
  // after them covers them whole (they would change no pixel).
  unsigned coveredCommands() const { return covered_; }
  // The area the built batches cover, in world units squared, clipped to
  // `viewport` and each batch's clip; overlaps counted as often as drawn.
  PixelCount countArea(const Rect& viewport) const;

 private:
  struct Command {
    DrawState state;
    float globalZ = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indexCount 0: quads
  };
  void appendCommand(const Command& c, uint32_t uploadBase);
  // Marks in coveredQuad_ the quads (and whole meshes) that a later opaque,
  // axis-aligned quad covers; `order` is the drawing order of commands. A
  // command of one quad that a later cover hides in part across it is
  // clipped to the rest.
  void findCovered(const uint32_t* order, size_t count);

  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
  std::vector<Rect> clips_{Rect()};
  bool mixedZ_ = false;

  std::vector<uint32_t> order_;
  std::vector<Vertex> sortedVertices_;
  std::vector<uint16_t> uploadIndices_;
  std::vector<Batch> batches_;
  // Per vertex of vertices_: set on the first vertex of a covered quad or
  // mesh; empty when nothing is covered.
  std::vector<uint8_t> coveredQuad_;
  unsigned covered_ = 0;
  Rect viewport_{-1e30f, -1e30f, 2e30f, 2e30f};
  float cutMargin_ = 0;  // 0: no cuts in part
};

}  // namespace vz
