// A renderer that records what it is asked to draw, for tests of drawing
// order and of what the director draws.
#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace vz::testing {

class RecordingRenderer : public Renderer {
 public:
  struct SolidRect {
    Rect rect;
    Color4B color;
    float globalZ;
  };
  void drawFrame(Drawable& root) override {
    ++frames;
    roots.push_back(dynamic_cast<Node*>(&root));
    root.visit(*this, Affine::identity());
  }
  void drawSolidRect(const Affine&, const Rect& rect, Color4B color, float globalZ) override {
    solids.push_back({rect, color, globalZ});
  }
  int frames = 0;
  std::vector<Node*> roots;
  std::vector<SolidRect> solids;
  std::vector<std::string> drawn;  // names of LabelledNode draws
};

// A node that writes its name into the renderer's record when drawn.
class LabelledNode : public Node {
 public:
  explicit LabelledNode(std::string label) { setName(std::move(label)); }
  void draw(Renderer& renderer, const Affine&) override {
    if (auto* r = dynamic_cast<RecordingRenderer*>(&renderer)) r->drawn.push_back(name());
  }
};

}  // namespace vz::testing
