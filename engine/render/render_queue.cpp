#include "engine/render/render_queue.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace vz {
namespace {
// Offsets 0 to 65535 fit a uint16_t, so a batch may span exactly this many vertices.
constexpr uint32_t kMaxBatchVertices = 65536;  // 16-bit indices
// Two triangles sharing the edge between corners 1 and 2. A quad whose first corner is at batch
// offset 4 gets 4, 5, 6, 6, 5, 7.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// What a command's vertex colours allow: one number for the colour (every
// colour is (a, a, a, a)), and full opacity (every alpha 255).
struct ColourScan {
  bool alphaOnly = true;
  bool fullAlpha = true;
};

ColourScan scanColours(const Vertex* vertices, size_t count) {
  ColourScan out;
  for (size_t i = 0; i < count; ++i) {
    const Color4B c = vertices[i].color;
    const uint32_t rgb = c.r | (c.g << 8) | (c.b << 16), a = c.a;
    if (rgb != a * 0x010101u) out.alphaOnly = false;
    if (a != 255) out.fullAlpha = false;
  }
  return out;
}

// Opaque quads smaller than this (world units squared) are not looked at as
// covers: a few large pictures (backgrounds, panels) hide most of what is
// hidden, and each cover is tested against every quad drawn before it.
constexpr float kMinCoverArea = 96.0f * 96.0f;
constexpr size_t kMaxCovers = 4;

struct Cover {
  Rect rect;
  uint32_t position = 0;  // in drawing order of commands
  uint32_t quad = 0;      // within its command
};

// The rectangle of an axis-aligned quad (corners bottom left, bottom right,
// top left, top right; mirrored ones too); false for any other shape.
bool axisAlignedRect(const Vertex* v, Rect& out) {
  if (v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[2].x || v[1].x != v[3].x) return false;
  const float x0 = std::min(v[0].x, v[1].x), x1 = std::max(v[0].x, v[1].x);
  const float y0 = std::min(v[0].y, v[2].y), y1 = std::max(v[0].y, v[2].y);
  out = Rect(x0, y0, x1 - x0, y1 - y0);
  return true;
}

Rect boundsOf(const Vertex* v, size_t count) {
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, v[i].x);
    x1 = std::max(x1, v[i].x);
    y0 = std::min(y0, v[i].y);
    y1 = std::max(y1, v[i].y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

bool contains(const Rect& outer, const Rect& inner) {
  return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
         inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

// The part of `shown` (the drawn part of a quad) that a cover drawn later
// leaves, when the cover spans it across its whole width or height from
// one side; else `shown` itself. Pixels outside `viewport` never show, so a
// cover that reaches an edge of it reaches past it too. The cut goes
// `margin` (more than a pixel) inside the cover: pixels on its edge stay
// drawn.
Rect uncoveredPart(const Rect& shown, const Rect& cover, const Rect& viewport, float margin) {
  const float x0 = cover.minX() <= viewport.minX() ? -1e30f : cover.minX();
  const float y0 = cover.minY() <= viewport.minY() ? -1e30f : cover.minY();
  const float x1 = cover.maxX() >= viewport.maxX() ? 1e30f : cover.maxX();
  const float y1 = cover.maxY() >= viewport.maxY() ? 1e30f : cover.maxY();
  float left = shown.minX(), right = shown.maxX(), bottom = shown.minY(), top = shown.maxY();
  if (x0 <= left && x1 >= right) {
    if (y0 <= bottom && y1 - margin > bottom) bottom = std::min(top, y1 - margin);
    if (y1 >= top && y0 + margin < top) top = std::max(bottom, y0 + margin);
  } else if (y0 <= bottom && y1 >= top) {
    if (x0 <= left && x1 - margin > left) left = std::min(right, x1 - margin);
    if (x1 >= right && x0 + margin < right) right = std::max(left, x0 + margin);
  }
  return Rect(left, bottom, right - left, top - bottom);
}

struct Point {
  float x, y;
};

// The area of triangle (a, b, c) inside `r`: whole when its box is inside,
// else the polygon left after cutting it at each side of `r`.
double clippedTriangleArea(Point a, Point b, Point c, const Rect& r) {
  const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
  const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
  if (x1 <= r.minX() || x0 >= r.maxX() || y1 <= r.minY() || y0 >= r.maxY()) return 0;
  auto shoelace = [](const Point* p, size_t n) {
    double twice = 0;
    for (size_t i = 0; i < n; ++i) {
      const Point& u = p[i];
      const Point& v = p[(i + 1) % n];
      twice += double{u.x} * v.y - double{v.x} * u.y;
    }
    return std::abs(twice) / 2;
  };
  Point poly[9] = {a, b, c};
  size_t n = 3;
  if (x0 >= r.minX() && x1 <= r.maxX() && y0 >= r.minY() && y1 <= r.maxY())
    return shoelace(poly, n);
  // Sutherland-Hodgman against the four sides: keep where side(p) >= 0.
  const float bounds[4] = {r.minX(), r.maxX(), r.minY(), r.maxY()};
  for (int side = 0; side < 4 && n > 0; ++side) {
    const bool isX = side < 2, isMin = side % 2 == 0;
    const float edge = bounds[side];
    auto inside = [&](const Point& p) {
      const float value = isX ? p.x : p.y;
      return isMin ? value >= edge : value <= edge;
    };
    Point next[9];
    size_t m = 0;
    for (size_t i = 0; i < n; ++i) {
      const Point& cur = poly[i];
      const Point& prev = poly[(i + n - 1) % n];
      const bool curIn = inside(cur), prevIn = inside(prev);
      if (curIn != prevIn) {
        const float pv = isX ? prev.x : prev.y, cv = isX ? cur.x : cur.y;
        const float t = (edge - pv) / (cv - pv);
        const Point cut{prev.x + (cur.x - prev.x) * t, prev.y + (cur.y - prev.y) * t};
        if (m < 9) next[m++] = cut;
      }
      if (curIn && m < 9) next[m++] = cur;
    }
    std::copy(next, next + m, poly);
    n = m;
  }
  return n < 3 ? 0 : shoelace(poly, n);
}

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
  coveredQuad_.clear();
  covered_ = 0;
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

void RenderQueue::build() {
  batches_.clear();
  uploadIndices_.clear();
  sortedVertices_.clear();
  order_.resize(commands_.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  if (mixedZ_) {
    // Ties keep submission order: compare the index as the second key, which
    // makes a plain (non-allocating) sort stable.
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
      const float za = commands_[a].globalZ, zb = commands_[b].globalZ;
      return za < zb || (za == zb && a < b);
    });
  }
  findCovered(order_.data(), order_.size());
  if (mixedZ_) {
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

void RenderQueue::findCovered(const uint32_t* order, size_t count) {
  coveredQuad_.clear();
  covered_ = 0;
  // The largest opaque axis-aligned quads, as covers.
  Cover covers[kMaxCovers];
  float coverAreas[kMaxCovers] = {};
  size_t coverCount = 0;
  for (uint32_t k = 0; k < count; ++k) {
    const Command& c = commands_[order[k]];
    if (c.indexCount != 0 || !c.state.opaqueSource) continue;
    const Vertex* v = vertices_.data() + c.firstVertex;
    for (uint32_t q = 0; q < c.vertexCount / 4; ++q, v += 4) {
      Rect rect;
      if (!axisAlignedRect(v, rect) || !scanColours(v, 4).fullAlpha) continue;
      if (c.state.clip != kNoClip) rect = intersection(rect, clips_[c.state.clip]);
      const float area = rect.size.width * rect.size.height;
      if (area < kMinCoverArea) continue;
      size_t slot = coverCount;
      if (coverCount == kMaxCovers) {
        slot =
            static_cast<size_t>(std::min_element(coverAreas, coverAreas + kMaxCovers) - coverAreas);
        if (coverAreas[slot] >= area) continue;
      } else {
        ++coverCount;
      }
      covers[slot] = {rect, k, q};
      coverAreas[slot] = area;
    }
  }
  if (coverCount == 0) return;
  uint32_t lastPosition = 0;
  for (size_t i = 0; i < coverCount; ++i) lastPosition = std::max(lastPosition, covers[i].position);
  // Covered: drawn before a cover whose rectangle holds all it could touch.
  auto isCovered = [&](Rect bounds, uint16_t clip, uint32_t k, uint32_t q) {
    if (clip != kNoClip) bounds = intersection(bounds, clips_[clip]);
    for (size_t i = 0; i < coverCount; ++i) {
      const Cover& cover = covers[i];
      const bool after = cover.position > k || (cover.position == k && cover.quad > q);
      if (after && contains(cover.rect, bounds)) return true;
    }
    return false;
  };
  // A command of one quad that a later cover hides in part, across it:
  // a scissor leaves out the covered pixels, the rest are drawn as before.
  // (Only unclipped commands: the scissor's sides away from the cut lie
  // more than a pixel outside the quad, so its rounding cuts nothing.)
  const float m = cutMargin_;
  auto clipToUncovered = [&](Command& c, uint32_t k) {
    if (c.state.clip != kNoClip || m <= 0) return;
    const Rect quad = boundsOf(vertices_.data() + c.firstVertex, 4);
    const Rect around(quad.minX() - m, quad.minY() - m, quad.size.width + 2 * m,
                      quad.size.height + 2 * m);
    Rect shown = around;
    for (size_t i = 0; i < coverCount; ++i)
      if (covers[i].position > k) shown = uncoveredPart(shown, covers[i].rect, viewport_, m);
    if (shown == around || clips_.size() >= 0xffff) return;
    c.state.clip = addClip(shown);
  };
  for (uint32_t k = 0; k <= lastPosition && k < count; ++k) {
    const Command& c = commands_[order[k]];
    const Vertex* v = vertices_.data() + c.firstVertex;
    if (c.indexCount != 0) {
      if (!isCovered(boundsOf(v, c.vertexCount), c.state.clip, k, 0)) continue;
      if (coveredQuad_.empty()) coveredQuad_.assign(vertices_.size(), 0);
      coveredQuad_[c.firstVertex] = 1;
      ++covered_;
      continue;
    }
    for (uint32_t q = 0; q < c.vertexCount / 4; ++q) {
      if (!isCovered(boundsOf(v + q * 4, 4), c.state.clip, k, q)) {
        if (c.vertexCount == 4) clipToUncovered(commands_[order[k]], k);
        continue;
      }
      if (coveredQuad_.empty()) coveredQuad_.assign(vertices_.size(), 0);
      coveredQuad_[c.firstVertex + q * 4] = 1;
      ++covered_;
    }
  }
}

void RenderQueue::appendCommand(const Command& c, uint32_t uploadBase) {
  auto startBatch = [this](const DrawState& state, uint32_t firstVertex) {
    Batch b;
    b.state = state;
    b.firstVertex = firstVertex;
    b.firstIndex = static_cast<uint32_t>(uploadIndices_.size());
    b.opaque = state.opaqueSource;
    batches_.push_back(b);
  };
  auto fits = [this](const DrawState& state, uint32_t vertexStart, uint32_t vertexCount) {
    if (batches_.empty()) return false;
    const Batch& b = batches_.back();
    return b.state == state && vertexStart + vertexCount - b.firstVertex <= kMaxBatchVertices;
  };
  auto covered = [this, &c](uint32_t vertex) {
    return !coveredQuad_.empty() && coveredQuad_[c.firstVertex + vertex] != 0;
  };
  const ColourScan colours = scanColours(vertices_.data() + c.firstVertex, c.vertexCount);
  if (c.indexCount == 0) {
    // Quad by quad, a batch takes them while its 16-bit indices reach:
    // here as many at a time as it has room for, up to the next covered one.
    const uint32_t quads = c.vertexCount / 4;
    for (uint32_t q = 0; q < quads;) {
      if (covered(q * 4)) {
        ++q;
        continue;
      }
      uint32_t run = 1;
      while (q + run < quads && !covered((q + run) * 4)) ++run;
      const uint32_t start = uploadBase + q * 4;
      if (!fits(c.state, start, 4)) startBatch(c.state, start);
      Batch& b = batches_.back();
      b.alphaOnly = b.alphaOnly && colours.alphaOnly;
      b.opaque = b.opaque && colours.fullAlpha;
      uint32_t local = start - b.firstVertex;
      const uint32_t take = std::min(run, (kMaxBatchVertices - local) / 4);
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
  if (covered(0)) return;
  if (!fits(c.state, uploadBase, c.vertexCount)) startBatch(c.state, uploadBase);
  Batch& b = batches_.back();
  b.alphaOnly = b.alphaOnly && colours.alphaOnly;
  b.opaque = b.opaque && colours.fullAlpha;
  const auto local = static_cast<uint16_t>(uploadBase - b.firstVertex);
  for (uint32_t i = 0; i < c.indexCount; ++i) {
    uploadIndices_.push_back(static_cast<uint16_t>(local + indices_[c.firstIndex + i]));
  }
  b.indexCount += c.indexCount;
}

PixelCount RenderQueue::countArea(const Rect& viewport) const {
  PixelCount out;
  const Vertex* vertices = uploadVertices();
  for (const Batch& b : batches_) {
    const Rect r =
        b.state.clip == kNoClip ? viewport : intersection(viewport, clips_[b.state.clip]);
    const Vertex* base = vertices + b.firstVertex;
    const uint16_t* index = uploadIndices_.data() + b.firstIndex;
    double area = 0;
    for (uint32_t i = 0; i + 2 < b.indexCount; i += 3) {
      const Vertex &a = base[index[i]], &m = base[index[i + 1]], &c = base[index[i + 2]];
      area += clippedTriangleArea({a.x, a.y}, {m.x, m.y}, {c.x, c.y}, r);
    }
    out.filled += area;
    if (!b.opaque) out.blended += area;
  }
  return out;
}

const Vertex* RenderQueue::uploadVertices() const {
  return mixedZ_ ? sortedVertices_.data() : vertices_.data();
}

size_t RenderQueue::uploadVertexCount() const {
  return mixedZ_ ? sortedVertices_.size() : vertices_.size();
}

}  // namespace vz
