/*
 * Collects quads and meshes as commands over shared vertex and index arrays, then turns them into
 * batches whose 16-bit indices count from each batch's first vertex. Additions append in
 * submission order and note whether more than one z occurs. build() must follow the last addition:
 * it sorts and copies vertices when z values differ, or uses them in place, and passes each
 * command to appendCommand() in drawing order. The upload getters choose their array by the same
 * flag, so they match the batches until something is added or cleared.
 */
#include "engine/render/render_queue.h"

#include <algorithm>

#include "engine/base/log.h"

namespace vz {
namespace {
// Offsets 0 to 65535 fit a uint16_t, so a batch may span exactly this many vertices.
constexpr uint32_t kMaxBatchVertices = 65536;  // 16-bit indices
// Two triangles sharing the edge between corners 1 and 2. A quad whose first corner is at batch
// offset 4 gets 4, 5, 6, 6, 5, 7.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// True when every colour is (a, a, a, a).
bool alphaOnly(const Vertex* vertices, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Color4B c = vertices[i].color;
    const uint32_t rgb = c.r | (c.g << 8) | (c.b << 16), a = c.a;
    // Multiplying repeats alpha in the three low bytes: a = 0x80 gives 0x808080, which matches
    // only when red, green and blue are all 0x80.
    if (rgb != a * 0x010101u) return false;
  }
  return true;
}
}  // namespace

void RenderQueue::clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  // Entry 0 stays because kNoClip is index 0; clip indices handed out earlier stop being valid.
  clips_.resize(1);
  mixedZ_ = false;
  batches_.clear();
  uploadIndices_.clear();
  sortedVertices_.clear();
}

void RenderQueue::addQuads(const DrawState& state, float globalZ, const Vertex* corners,
                           size_t quadCount) {
  if (quadCount == 0) return;
  std::copy(corners, corners + quadCount * 4, appendQuads(state, globalZ, quadCount));
}

// The vertices count as part of the queue at once, so the caller must fill the returned room
// before build() reads it. The resize may reallocate, which invalidates pointers from earlier
// calls.
Vertex* RenderQueue::appendQuads(const DrawState& state, float globalZ, size_t quadCount) {
  const size_t first = vertices_.size();
  vertices_.resize(first + quadCount * 4);
  Vertex* room = vertices_.data() + first;
  if (quadCount == 0) return room;
  // Comparing with the first command is enough: if every z equals the first, they all equal each
  // other.
  if (!commands_.empty() && commands_.front().globalZ != globalZ) mixedZ_ = true;
  // Quads right after quads of the same state and z join their command:
  // ordered by z (ties kept in submission order) they stay neighbours, so
  // the batches come out the same, and a frame of pictures is a few commands.
  if (!commands_.empty()) {
    Command& last = commands_.back();
    // A mesh has indices and so ends the run; quads after it open a new command even with equal
    // state and z.
    if (last.indexCount == 0 && last.globalZ == globalZ && last.state == state) {
      last.vertexCount += static_cast<uint32_t>(quadCount * 4);
      return room;
    }
  }
  Command c;
  c.state = state;
  c.globalZ = globalZ;
  c.firstVertex = static_cast<uint32_t>(first);
  c.vertexCount = static_cast<uint32_t>(quadCount * 4);
  commands_.push_back(c);
  return room;
}

void RenderQueue::addMesh(const DrawState& state, float globalZ, const Vertex* vertices,
                          size_t vertexCount, const uint16_t* indices, size_t indexCount) {
  if (vertexCount == 0 || indexCount < 3) return;
  if (vertexCount > kMaxBatchVertices) {
    log("renderer: a mesh of %zu vertices is too large, skipped", vertexCount);
    return;
  }
  // Every index is checked before anything is stored, so a rejected mesh leaves the queue
  // unchanged.
  for (size_t i = 0; i < indexCount; ++i) {
    if (indices[i] >= vertexCount) {
      log("renderer: mesh index %u out of range, skipped", indices[i]);
      return;
    }
  }
  if (!commands_.empty() && commands_.front().globalZ != globalZ) mixedZ_ = true;
  Command c;
  c.state = state;
  c.globalZ = globalZ;
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(vertexCount);
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  // Only whole triangles are kept: 8 indices are stored as 6.
  c.indexCount = static_cast<uint32_t>(indexCount - indexCount % 3);
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  indices_.insert(indices_.end(), indices, indices + c.indexCount);
  commands_.push_back(c);
}

uint16_t RenderQueue::addClip(const Rect& rect) {
  if (clips_.size() >= 0xffff) return static_cast<uint16_t>(clips_.size() - 1);
  clips_.push_back(rect);
  return static_cast<uint16_t>(clips_.size() - 1);
}

// Can run again on the same commands, since its outputs are emptied first and the commands and
// submitted vertices are only read.
void RenderQueue::build() {
  batches_.clear();
  uploadIndices_.clear();
  sortedVertices_.clear();
  if (mixedZ_) {
    order_.resize(commands_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Ties keep submission order: compare the index as the second key, which
    // makes a plain (non-allocating) sort stable.
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
      const float za = commands_[a].globalZ, zb = commands_[b].globalZ;
      return za < zb || (za == zb && a < b);
    });
    sortedVertices_.reserve(vertices_.size());
    for (uint32_t i : order_) {
      const Command& c = commands_[i];
      const auto base = static_cast<uint32_t>(sortedVertices_.size());
      // Copying in sorted order puts commands drawn one after another side by side in the upload,
      // which lets them share a batch's index range.
      sortedVertices_.insert(sortedVertices_.end(), vertices_.begin() + c.firstVertex,
                             vertices_.begin() + c.firstVertex + c.vertexCount);
      appendCommand(c, base);
    }
  } else {
    for (const Command& c : commands_) appendCommand(c, c.firstVertex);
  }
}

// Adds one command's indices to the last batch or to a new one. `uploadBase` is where its vertices
// start in the upload array, whereas c.firstVertex still refers to the submitted array.
void RenderQueue::appendCommand(const Command& c, uint32_t uploadBase) {
  auto startBatch = [this](const DrawState& state, uint32_t firstVertex) {
    Batch b;
    b.state = state;
    b.firstVertex = firstVertex;
    b.firstIndex = static_cast<uint32_t>(uploadIndices_.size());
    batches_.push_back(b);
  };
  auto fits = [this](const DrawState& state, uint32_t vertexStart, uint32_t vertexCount) {
    if (batches_.empty()) return false;
    const Batch& b = batches_.back();
    // Measures from the batch's first vertex to the end of the addition: with 65532 vertices in
    // the batch one more quad fits exactly, and the next one starts a new batch.
    return b.state == state && vertexStart + vertexCount - b.firstVertex <= kMaxBatchVertices;
  };
  const bool plain = alphaOnly(vertices_.data() + c.firstVertex, c.vertexCount);
  if (c.indexCount == 0) {
    // Quad by quad, a batch takes them while its 16-bit indices reach:
    // here as many at a time as it has room for.
    const uint32_t quads = c.vertexCount / 4;
    for (uint32_t q = 0; q < quads;) {
      const uint32_t start = uploadBase + q * 4;
      if (!fits(c.state, start, 4)) startBatch(c.state, start);
      Batch& b = batches_.back();
      // A single tinted command clears the flag for the whole batch.
      b.alphaOnly = b.alphaOnly && plain;
      uint32_t local = start - b.firstVertex;
      // At least 1, because fits() or a fresh batch guarantees room for four vertices. From an
      // empty batch, 20000 quads are taken as 16384 and then 3616.
      const uint32_t take = std::min(quads - q, (kMaxBatchVertices - local) / 4);
      const size_t at = uploadIndices_.size();
      uploadIndices_.resize(at + size_t{take} * 6);
      uint16_t* out = uploadIndices_.data() + at;
      for (uint32_t k = 0; k < take; ++k, local += 4)
        for (uint16_t i : kQuadIndices) *out++ = static_cast<uint16_t>(local + i);
      b.indexCount += take * 6;
      q += take;
    }
    return;
  }
  // A mesh is never split; addMesh() caps its size, so a new batch can always hold it.
  if (!fits(c.state, uploadBase, c.vertexCount)) startBatch(c.state, uploadBase);
  Batch& b = batches_.back();
  b.alphaOnly = b.alphaOnly && plain;
  // Fits 16 bits: the mesh has at least one vertex and ends within the batch limit, so its start
  // is at most 65535.
  const auto local = static_cast<uint16_t>(uploadBase - b.firstVertex);
  for (uint32_t i = 0; i < c.indexCount; ++i) {
    uploadIndices_.push_back(static_cast<uint16_t>(local + indices_[c.firstIndex + i]));
  }
  b.indexCount += c.indexCount;
}

const Vertex* RenderQueue::uploadVertices() const {
  return mixedZ_ ? sortedVertices_.data() : vertices_.data();
}

size_t RenderQueue::uploadVertexCount() const {
  return mixedZ_ ? sortedVertices_.size() : vertices_.size();
}

}  // namespace vz
