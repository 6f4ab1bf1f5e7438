// Internal to the renderer: where a pass's draws are cut by glFlush so that
// a software rasteriser starts on its triangles while the rest of the pass
// is still being issued. Such a rasteriser (Mesa's llvmpipe) does the vertex
// work and binning on the calling thread and hands a frame's triangles to
// its own threads only at a flush, so without cuts the two halves of a frame
// run one after the other. A tiled GPU must not be cut: every flush ends its
// render pass. CPU only, so the plan is testable without a context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vz {

// One glDrawElements: `indexCount` indices from `firstIndex` (counted from
// the start of batch `batch`), then a glFlush when `flushAfter`.
struct DrawPiece {
  uint32_t batch = 0;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool flushAfter = false;
  bool operator==(const DrawPiece&) const = default;
};

// Splits batches of `indexCounts[i]` indices (triangle lists) into pieces so
// that a flush follows every `flushTriangles` triangles issued, counted
// across batches; 0 means never. Pieces end on triangle boundaries and keep
// the order of the triangles; a batch's stray indices (fewer than three at
// its end) stay with its last piece. A batch of no indices gives no piece.
// `out` is cleared first (its capacity is kept from pass to pass).
void planDraws(const uint32_t* indexCounts, size_t batchCount, uint32_t flushTriangles,
               std::vector<DrawPiece>& out);

// Renderer names (GL_RENDERER) of rasterisers that run on the CPU: Mesa's
// llvmpipe and softpipe, SwiftShader.
bool isSoftwareRasteriser(const char* rendererName);

// When a renderer flushes. Every flush hands the rasteriser a scene of its
// own, which has a cost of its own: cuts too close together lose more than
// the overlap gains. So on a software rasteriser the cuts are at least
// kSoftwareFlushQuads apart and a large pass is cut in at most
// kSoftwarePieces pieces (measured with the sprite-stress scene: best 2500
// quads apart at 5000 quads a pass, 4000 at 20000). A count given in
// VZ_GL_FLUSH_QUADS is kept as it is, for measurement.
constexpr uint32_t kSoftwareFlushQuads = 2500;
constexpr uint32_t kSoftwarePieces = 5;

struct FlushPolicy {
  uint32_t triangles = 0;  // between flushes; 0: never
  bool scaled = false;     // spread over a large pass
  // Chosen at run time (FlushChooser): kept only while they shorten the
  // frame. A count given in VZ_GL_FLUSH_QUADS is kept always.
  bool measured = false;
  // The triangles between flushes for a pass of `passTriangles`.
  uint32_t forPass(uint32_t passTriangles) const {
    const uint32_t spread = scaled ? passTriangles / kSoftwarePieces : 0;
    return triangles && spread > triangles ? spread : triangles;
  }
};

// The policy for the renderer `rendererName` (GL_RENDERER), with the
// override `envValue` (VZ_GL_FLUSH_QUADS; null when unset): "0" turns
// flushing off, a count of quads turns it on at that count whatever the
// renderer; anything else is ignored (with `invalid` set) as if unset.
FlushPolicy flushPolicyFor(const char* rendererName, const char* envValue, bool* invalid = nullptr);

// Whether a measured policy cuts the frames: the cuts pay while a core is
// free for the rasteriser's threads to start early, and lengthen the frame
// by a third when none is (a phone's other apps, a loaded machine). So the
// chooser keeps measuring: it alternates frames with and without cuts for
// a trial, keeps the side whose median frame was shorter for kHoldFrames
// frames, then tries again (the load changes). A trial's frames of the
// slower side cost at most kTrialFrames / kHoldFrames of the difference.
// Until frames are reported it cuts.
class FlushChooser {
 public:
  static constexpr unsigned kTrialFrames = 10;  // a side, per trial
  static constexpr unsigned kHoldFrames = 300;

  bool cutting() const { return trial_ ? (trialFrame_ % 2 == 0) : holdCut_; }
  // The frame just drawn, as cutting() said, took `seconds` (its work
  // through the present).
  void frameTook(double seconds);
  // Trials so far that the cuts won and lost (for the trace and tests).
  unsigned cutsWon() const { return won_; }
  unsigned cutsLost() const { return lost_; }

 private:
  bool trial_ = true;
  unsigned trialFrame_ = 0;  // even: cut; odd: whole
  unsigned held_ = 0;
  bool holdCut_ = true;
  double times_[2][kTrialFrames] = {};
  unsigned won_ = 0, lost_ = 0;
};

}  // namespace vz
