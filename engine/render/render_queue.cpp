#include "engine/render/render_queue.h"

#include <algorithm>

#include "engine/base/log.h"

namespace vz {
namespace {
constexpr uint32_t kMaxBatchVertices = 65536;  // 16-bit indices
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
}  // namespace

void RenderQueue::clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  clips_.resize(1);
  mixedZ_ = false;
  batches_.clear();
  uploadIndices_.clear();
  sortedVertices_.clear();
}

void RenderQueue::addQuads(const DrawState& state, float globalZ, const Vertex* corners,
                           size_t quadCount) {
  if (quadCount == 0) return;
  if (!commands_.empty() && commands_.front().globalZ != globalZ) mixedZ_ = true;
  Command c;
  c.state = state;
  c.globalZ = globalZ;
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(quadCount * 4);
  vertices_.insert(vertices_.end(), corners, corners + quadCount * 4);
  commands_.push_back(c);
}

void RenderQueue::addMesh(const DrawState& state, float globalZ, const Vertex* vertices,
                          size_t vertexCount, const uint16_t* indices, size_t indexCount) {
  if (vertexCount == 0 || indexCount < 3) return;
  if (vertexCount > kMaxBatchVertices) {
    log("renderer: a mesh of %zu vertices is too large, skipped", vertexCount);
    return;
  }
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
      sortedVertices_.insert(sortedVertices_.end(), vertices_.begin() + c.firstVertex,
                             vertices_.begin() + c.firstVertex + c.vertexCount);
      appendCommand(c, base);
    }
  } else {
    for (const Command& c : commands_) appendCommand(c, c.firstVertex);
  }
}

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
    return b.state == state && vertexStart + vertexCount - b.firstVertex <= kMaxBatchVertices;
  };
  if (c.indexCount == 0) {
    for (uint32_t q = 0; q < c.vertexCount / 4; ++q) {
      const uint32_t start = uploadBase + q * 4;
      if (!fits(c.state, start, 4)) startBatch(c.state, start);
      const auto local = static_cast<uint16_t>(start - batches_.back().firstVertex);
      for (uint16_t k : kQuadIndices) uploadIndices_.push_back(static_cast<uint16_t>(local + k));
      batches_.back().indexCount += 6;
    }
    return;
  }
  if (!fits(c.state, uploadBase, c.vertexCount)) startBatch(c.state, uploadBase);
  const auto local = static_cast<uint16_t>(uploadBase - batches_.back().firstVertex);
  for (uint32_t i = 0; i < c.indexCount; ++i) {
    uploadIndices_.push_back(static_cast<uint16_t>(local + indices_[c.firstIndex + i]));
  }
  batches_.back().indexCount += c.indexCount;
}

const Vertex* RenderQueue::uploadVertices() const {
  return mixedZ_ ? sortedVertices_.data() : vertices_.data();
}

size_t RenderQueue::uploadVertexCount() const {
  return mixedZ_ ? sortedVertices_.size() : vertices_.size();
}

}  // namespace vz
