/*
 * Turns a table of rows into scene nodes and keeps a list that finds them again by id. Building
 * goes through the rows once, in order: each node is made, placed and scaled by the design,
 * recorded, then hung under its parent, so a parent must have been recorded already. The list
 * holds a plain pointer beside a weak reference, and lookups check the weak one first, so a
 * destroyed node yields null.
 */
#include "game/levels/picture_table.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/animation.h"
#include "engine/scene/grid_node.h"
#include "engine/scene/layer.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"

namespace cooking {

namespace {

vz::Ref<vz::Node> make(const PictureRow& row) {
  switch (row.kind) {
    case Kind::Particles:
      return vz::ParticleSystem::create(row.file);
    case Kind::Grid:
      return vz::GridNode::create();
    case Kind::Layer:
      return vz::Layer::create();
    case Kind::RisingMeter: {
      auto meter = vz::ProgressBar::create(row.file);
      // Only the height follows the percentage, and the midpoint at the bottom makes it grow
      // upwards from 0.
      meter->setBarChangeRate({0, 1});
      meter->setMidpoint({1, 0});
      meter->setPercentage(0);
      return meter;
    }
    case Kind::Picture:
      break;
  }
  return vz::Sprite::create(row.file);
}

}  // namespace

void PictureSet::build(vz::Node& layer, std::span<const PictureRow> rows,
                       const DesignScale& design) {
  for (const PictureRow& row : rows) {
    vz::Node* parent = &layer;
    if (row.parent != kLayer) {
      parent = node(row.parent);
      if (!parent) {
        vz::log("picture table: %s names parent %s before it exists", row.id, row.parent);
        // The row is skipped, and rows that name it as parent then fail the same lookup.
        continue;
      }
    }
    // A repeated id is only logged: the second node is still built, but lookups stop at the first
    // entry.
    if (find(row.id)) vz::log("picture table: the id %s is used twice", row.id);
    auto made = make(row);
    // Only pictures take an anchor: effects, grids, layers and meters keep
    // their own.
    if (row.kind == Kind::Picture) made->setAnchorPoint(row.init.anchor);
    vz::Vec2 at = design.place(row.at.point);
    // With a parent of 200 by 100 and a placed offset of (10, 0), the node stands at (110, 50).
    if (row.at.fromCentre) {
      vz::Size s = parent->contentSize();
      at += vz::Vec2(s.width / 2, s.height / 2);
    }
    made->setPosition(at);
    made->setScale(row.scale.x * design.factor(row.scale.byX),
                   row.scale.y * design.factor(row.scale.byY));
    made->setRotation(row.init.rotation);
    made->setVisible(row.init.visible);
    made->setOpacity(row.init.opacity);
    if (row.init.tag != vz::kNoTag) made->setTag(row.init.tag);
    push(row.id, made.get());
    parent->addChild(made, row.z);
  }
}

void PictureSet::startLoops(std::span<const FrameLoopRow> rows) {
  for (const FrameLoopRow& row : rows) {
    vz::Node* n = node(row.id);
    if (!n) continue;
    std::vector<std::string> frames;
    for (const char* f : row.frames)
      if (f) frames.emplace_back(f);
    n->runAction(vz::act::repeatForever(
        vz::act::animate(vz::Animation::create(std::move(frames), row.perFrame))));
  }
}

void PictureSet::add(const char* id, vz::Node* n) {
  // Removing first lets the new node take over the id; find would otherwise keep returning the old
  // entry.
  remove(id);
  push(id, n);
}

// The id is stored as a view, so its text must outlive the set.
void PictureSet::push(std::string_view id, vz::Node* n) {
  entries_.push_back({id, n, n ? n->weak() : vz::WeakRef<vz::Node>{}});
}

void PictureSet::remove(const char* id) {
  std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
}

const PictureSet::Entry* PictureSet::find(std::string_view id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

vz::Node* PictureSet::node(std::string_view id) const {
  if (const Entry* e = find(id)) {
    if (!e->alive.expired()) return e->node;
    // A vanished node is logged once per entry, and an entry added as null is not logged.
    if (e->node && !e->goneLogged) {
      e->goneLogged = true;
      vz::log("picture table: the node %.*s is gone", static_cast<int>(id.size()), id.data());
    }
    return nullptr;
  }
  vz::log("picture table: no node has the id %.*s", static_cast<int>(id.size()), id.data());
  return nullptr;
}

vz::Sprite* PictureSet::picture(std::string_view id) const {
  return dynamic_cast<vz::Sprite*>(node(id));
}

}  // namespace cooking
