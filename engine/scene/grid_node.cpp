/*
 * Draws its children into a texture and shows that texture on a mesh whose corners effects
 * displace in depth. Effects register with attachEffect(); the newest owns the mesh and its
 * attaching sets the tile count. The owner then calls setVertexDepth(), and visit() projects the
 * corners and submits the mesh. Corner arrays are row by row, with columns + 1 entries per row,
 * and all of them are sized together in rebuild().
 */
#include "engine/scene/grid_node.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace vz {
namespace {
// The largest grid whose corners fit 16-bit mesh indices.
constexpr int kMaxCorners = 65536;
}  // namespace

GridNode::GridNode() = default;
GridNode::~GridNode() = default;

Ref<GridNode> GridNode::create() { return make<GridNode>(); }

Size GridNode::area() const {
  Size s = Director::shared().visibleSize();
  // Never zero, because the corner and texture coordinates divide by or scale with this size.
  if (s.width <= 0 || s.height <= 0) s = {1, 1};
  return s;
}

uint64_t GridNode::attachEffect(const void* id, uint64_t age, GridSize size) {
  if (age == 0) age = nextAge_++;
  auto it =
      std::find_if(effects_.begin(), effects_.end(), [id](const Effect& e) { return e.id == id; });
  // A restarting effect is taken out first, so an id is listed at most once.
  if (it != effects_.end()) effects_.erase(it);
  // Kept sorted by age, so the owner (the newest) is the last one.
  auto pos = std::upper_bound(effects_.begin(), effects_.end(), age,
                              [](uint64_t a, const Effect& e) { return a < e.age; });
  // With ages 1 and 3 listed, an effect restarting with age 2 lands between them and does not
  // become the owner.
  effects_.insert(pos, {id, age});
  // Others must not rebuild, as that would flatten the mesh under its owner.
  if (isMeshOwner(id)) rebuild(size);
  return age;
}

void GridNode::detachEffect(const void* id) {
  std::erase_if(effects_, [id](const Effect& e) { return e.id == id; });
}

bool GridNode::isMeshOwner(const void* id) const {
  return !effects_.empty() && effects_.back().id == id;
}

void GridNode::rebuild(GridSize size) {
  size.columns = std::max(1, size.columns);
  size.rows = std::max(1, size.rows);
  // 255x255 tiles have 256 * 256 = 65536 corners, the most allowed; their highest index is 65535.
  if ((size.columns + 1) * (size.rows + 1) > kMaxCorners) {
    log("grid: %dx%d tiles is too fine, using 1x1", size.columns, size.rows);
    size = {1, 1};
  }
  const Size a = area();
  // A repeat with the same grid only flattens it and keeps the indices.
  if (size == size_ && a == builtArea_ && !depth_.empty()) {
    std::fill(depth_.begin(), depth_.end(), 0.0f);
    return;
  }
  size_ = size;
  builtArea_ = a;
  depth_.assign(static_cast<size_t>(size_.columns + 1) * (size_.rows + 1), 0.0f);
  meshIndices_.clear();
  for (int j = 0; j < size_.rows; ++j) {
    for (int i = 0; i < size_.columns; ++i) {
      // Two triangles per tile, sharing the diagonal from br to tl. With 2 columns, the second
      // tile of the first row has corners 1, 2, 4 and 5.
      const auto bl = static_cast<uint16_t>(j * (size_.columns + 1) + i);
      const auto br = static_cast<uint16_t>(bl + 1);
      const auto tl = static_cast<uint16_t>(bl + size_.columns + 1);
      const auto tr = static_cast<uint16_t>(tl + 1);
      for (uint16_t k : {bl, br, tl, tl, br, tr}) meshIndices_.push_back(k);
    }
  }
  meshVertices_.resize(depth_.size());
}

Vec2 GridNode::originalVertex(int i, int j) const {
  return {builtArea_.width * i / size_.columns, builtArea_.height * j / size_.rows};
}

void GridNode::setVertexDepth(int i, int j, float z) {
  if (i < 0 || j < 0 || i > size_.columns || j > size_.rows || depth_.empty()) return;
  depth_[j * (size_.columns + 1) + i] = z;
}

float GridNode::vertexDepth(int i, int j) const {
  if (i < 0 || j < 0 || i > size_.columns || j > size_.rows || depth_.empty()) return 0;
  return depth_[j * (size_.columns + 1) + i];
}

Vec2 GridNode::projectedVertex(int i, int j) const {
  // A camera on the screen's centre line with a 60 degree vertical field of
  // view: a point raised by z towards it grows by eye / (eye - z).
  const float eye = builtArea_.height * 0.8660254f;
  // The limit keeps the divisor positive and the growth at 10 times or less. For a height of 1000
  // the eye is at 866, so z = 86.6 enlarges by about 1.11.
  const float z = std::min(vertexDepth(i, j), eye * 0.9f);
  const Vec2 centre{builtArea_.width / 2, builtArea_.height / 2};
  return centre + (originalVertex(i, j) - centre) * (eye / (eye - z));
}

void GridNode::visit(Renderer& renderer, const Affine& parentToWorld) {
  if (!isVisible()) return;
  // Without effects the texture detour is skipped.
  if (effects_.empty() || depth_.empty()) {
    Node::visit(renderer, parentToWorld);
    return;
  }
  const int w = static_cast<int>(builtArea_.width), h = static_cast<int>(builtArea_.height);
  if (!target_ || target_->width() != w || target_->height() != h) {
    target_ = std::make_unique<RenderTarget>(w, h);
  }
  const Color4F transparent{0, 0, 0, 0};
  renderer.beginTarget(*target_, &transparent);
  Node::visit(renderer, parentToWorld);
  renderer.endTarget();

  for (int j = 0; j <= size_.rows; ++j) {
    for (int i = 0; i <= size_.columns; ++i) {
      const Vec2 p = projectedVertex(i, j);
      const Vec2 o = originalVertex(i, j);
      // The target's rows run bottom-up like world y.
      meshVertices_[j * (size_.columns + 1) + i] = {
          p.x, p.y, o.x / builtArea_.width, o.y / builtArea_.height, {255, 255, 255, 255}};
    }
  }
  renderer.submitMesh(target_->texture().get(), BlendFunc::premultiplied(), meshVertices_.data(),
                      meshVertices_.size(), meshIndices_.data(), meshIndices_.size(),
                      globalZOrder());
}

}  // namespace vz
