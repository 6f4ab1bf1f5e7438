// The runners of the tool rows: a pour (or a shake) and a control.
#include "game/levels/tool_actions.h"

#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "game/app/sound.h"
#include "game/levels/cooking_level.h"

using namespace vz::act;
using namespace cooking;

namespace {
// A wait, left out when it is zero so that timings add up exactly as written.
void waitFor(std::vector<Finite>& steps, float seconds) {
  if (seconds > 0) steps.push_back(delay(seconds));
}
}  // namespace

// Starts up to three separate sequences at the drop, on the tool, its stream and the layer, and
// returns at once. They do not wait for one another: the waits in all three count from the drop.
// Only the tool's sequence ends in ToolEntry, so a row's stream and layer times have to fit within
// the tool's if they are to end with the step.
void CookingLevel::runPour(const PourRow& r) {
  vz::Sprite* tool = pic(r.tool);
  if (!tool) return;
  if (r.praiseAtDrop) onFeedBackSound();
  auto task = [this](int code) { return callback([this, code] { DelayTask(code); }); };

  std::vector<Finite> way;
  vz::Vec2 over = place(r.over);
  // A spawn lasts as long as its longer part, so tippedTask waits for both the flight and the
  // tipping.
  way.push_back(spawn({moveTo(r.flyTime, over), rotateTo(r.tipTime, r.angle)}));
  if (r.tippedTask) way.push_back(task(r.tippedTask));
  if (r.hops.count > 0) {
    waitFor(way, r.hops.wait);
    // The jump ends at the point the tool already holds, so the hops leave it in place for the
    // pour.
    way.push_back(jumpTo(r.hops.seconds, over, r.hops.height, r.hops.count));
  }
  waitFor(way, r.pourTime);
  if (r.pouredTask) way.push_back(task(r.pouredTask));
  vz::Vec2 back = r.backToRest ? place(r.rest) : dragHome;
  if (r.uprightOnTheWay) {
    // What follows waits for the longer part: with backTime 0.5 and uprightTime 0.75, backTask
    // comes after 0.75 s.
    way.push_back(spawn({moveTo(r.backTime, back), rotateTo(r.uprightTime, 0)}));
  } else {
    way.push_back(rotateTo(r.uprightTime, 0));
    if (r.uprightTask) way.push_back(task(r.uprightTask));
    way.push_back(moveTo(r.backTime, back));
  }
  if (r.backTask) way.push_back(task(r.backTask));
  if (r.backEffect.kind) way.push_back(callback([this, e = r.backEffect] { runEffect(e); }));
  waitFor(way, r.restWait);
  vz::Vec2 out = place(r.exit);
  if (r.exitRightOnly) out.y = back.y;
  way.push_back(moveTo(r.exitTime, out));
  way.push_back(callback([this] { ToolEntry(); }));
  tool->runAction(sequence(std::move(way)));

  if (vz::Node* stream = r.stream.node ? node(r.stream.node) : nullptr) {
    std::vector<Finite> s;
    waitFor(s, r.stream.wait);
    s.push_back(show());
    s.push_back(callback([this, i = r.stream.sound] { DelaySound(i); }));
    waitFor(s, r.stream.time);
    s.push_back(hide());
    s.push_back(callback([this] { DelaySound(kStopAllSounds); }));
    if (r.stream.after.kind) s.push_back(callback([this, e = r.stream.after] { runEffect(e); }));
    stream->runAction(sequence(std::move(s)));
  }

  if (vz::Node* layer = r.layer.node ? node(r.layer.node) : nullptr) {
    std::vector<Finite> s;
    waitFor(s, r.layer.wait);
    // Grow needs a layer built at scale 0, Fade one built at opacity 0; otherwise the layer shows
    // before the pour.
    s.push_back(r.layer.fill == Fill::Grow ? scaleTo(r.layer.time, 1) : fadeTo(r.layer.time, 255));
    if (r.layer.after.kind) {
      waitFor(s, r.layer.after.wait);
      s.push_back(callback([this, e = r.layer.after] { runEffect(e); }));
    }
    layer->runAction(sequence(std::move(s)));
  }
}

void CookingLevel::runControl(const ControlRow& r) {
  // Has to come before the row's own sound and loop, or it would stop them as well.
  if (r.stopsSoundsFirst) DelaySound(kStopAllSounds);
  if (r.sound) sfx::play(r.sound);
  if (r.loop) sfx::play(r.loop, true);
  if (vz::Node* control = node(r.control)) control->setTag(r.tagAfter);
  TouchStatus(false);
  letGo();
  stopTapHand();
  if (vz::Sprite* h = hand(Hand::Pointing)) h->setVisible(false);
  // The opacity has to be 0 to 255: the cast keeps only the low eight bits, so 256 would become 0.
  if (vz::Node* n = r.fade.node ? node(r.fade.node) : nullptr)
    n->runAction(fadeTo(r.fade.seconds, static_cast<uint8_t>(r.fade.opacity)));
  if (vz::Node* n = r.turn.node ? node(r.turn.node) : nullptr)
    n->runAction(rotateTo(r.turn.seconds, r.turn.angle));
  for (const ControlRow::Swap& swap : r.swaps)
    if (vz::Sprite* s = swap.node ? pic(swap.node) : nullptr) s->setTexture(swap.picture);
  runEffect(r.sparkle);
  // Copies `then` and `code` instead of holding the row, since it may run after runControl has
  // returned.
  auto next = [this, then = r.then, code = r.code] {
    if (then == Then::NextStep)
      ToolEntry();
    else
      DelayTask(code);
  };
  // Without a wait the next step begins inside this call, so the tag, touches and hint must be
  // settled above.
  if (r.after <= 0) {
    next();
    return;
  }
  vz::Node* waiter = r.waitOn ? node(r.waitOn) : this;
  if (waiter) waiter->runAction(sequence({delay(r.after), callback(next)}));
}
