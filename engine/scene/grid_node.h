// A node whose subtree can be deformed by grid effects: while an effect
// runs, the children are drawn into a screen-sized texture and that texture
// is drawn as a mesh of grid tiles whose corners the effect moves. With no
// effect running the children are drawn as usual.
//
// Several effects on one grid: the newest one still running moves the mesh;
// the older ones keep their time but leave the mesh alone. When the newest
// stops, the next newest takes over; when none is left the grid is flat.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace vz {

class RenderTarget;

struct GridSize {
  int columns = 1, rows = 1;
  constexpr bool operator==(const GridSize&) const = default;
};

class GridNode : public Node {
 public:
  GridNode();
  ~GridNode() override;
  static Ref<GridNode> create();

  // --- For grid effects ----------------------------------------------------
  // An effect starts or stops moving this grid. `age` 0 asks for a new age
  // (the effect's first start); the effect keeps the returned age and passes
  // it again when it restarts (a repeat), so it stays as old as it is.
  uint64_t attachEffect(const void* id, uint64_t age, GridSize size);
  void detachEffect(const void* id);
  // True if `id` is the effect that moves the mesh now.
  bool isMeshOwner(const void* id) const;
  size_t runningEffects() const { return effects_.size(); }
  bool isDeformed() const { return !effects_.empty(); }

  GridSize gridSize() const { return size_; }
  // Undeformed corner (column i, row j) in world units; (0, 0) bottom left.
  Vec2 originalVertex(int i, int j) const;
  // Sets the depth (towards the viewer) of corner (i, j); shown in
  // perspective, as a 3D camera in front of the screen would see it.
  void setVertexDepth(int i, int j, float z);
  float vertexDepth(int i, int j) const;
  // Where corner (i, j) is drawn after perspective.
  Vec2 projectedVertex(int i, int j) const;

  void visit(Renderer& renderer, const Affine& parentToWorld) override;

 private:
  struct Effect {
    const void* id;
    uint64_t age;
  };
  void rebuild(GridSize size);
  Size area() const;

  std::vector<Effect> effects_;
  uint64_t nextAge_ = 1;
  GridSize size_;
  Size builtArea_;
  std::vector<float> depth_;
  std::unique_ptr<RenderTarget> target_;
  std::vector<Vertex> meshVertices_;
  std::vector<uint16_t> meshIndices_;
};

}  // namespace vz
