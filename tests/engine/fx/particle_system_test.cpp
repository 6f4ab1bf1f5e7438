/*
 * Runs ParticleSystem nodes inside a live scene: loads effects from plist files, steps the shared
 * director and checks textures, counts, positions and whether the node is still in the tree. An
 * effect has to be added to the scene before run(), since the director's frames are what advance
 * it. A finished effect takes itself out, which the tests see as a null parent(). Names of assets
 * that could not be found arrive through the trace and collect in `missing_`.
 */
#include "engine/fx/particle_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace vz {
namespace {

const std::string kData = VZ_SOURCE_DIR "/tests/engine/fx/data";

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    // Search paths are shared by the whole process, so paths left by an earlier test are dropped
    // before the two needed here are added.
    files::clearSearchPaths();
    files::addSearchPath(kData);
    files::addSearchPath(VZ_TEST_ASSET_DIR);
    // The shared generator gets a fixed seed, so counts and positions do not depend on which tests
    // ran before.
    rng().seed(11);
    Director::shared().reset();
    Director::shared().setVisibleSize({768, 1024});
    scene_ = Scene::create();
    Director::shared().runWithScene(scene_);
    // A frame of zero length puts the scene through the director once without any effect time
    // passing.
    Director::shared().frame(0);
    traceId_ = trace::addListener([this](const trace::Event& e) {
      if (e.ev == "missing_asset") missing_.push_back(e.get("name"));
    });
  }
  void TearDown() override {
    // The listener captures the fixture, so it goes first, before the reset and before `missing_`
    // is destroyed.
    trace::removeListener(traceId_);
    Director::shared().reset();
    setLogToStderr(true);
  }
  // Steps whole frames until the time is reached, so a run may overshoot by up to about one frame.
  // The checks on counts leave room for that.
  void run(float seconds, float dt = 1.0f / 60) {
    for (float t = 0; t < seconds; t += dt) Director::shared().frame(dt);
  }

  Ref<Scene> scene_;
  std::vector<std::string> missing_;
  int traceId_ = 0;
};

TEST_F(ParticleSystemTest, TextureFromTheNamedFileOrTheEmbeddedData) {
  struct Case {
    const char* plist;
    int size;
    BlendFunc blend;  // the file's blend adapted to premultiplied textures
  };
  // Premultiplied colours already contain their alpha, so a source factor of SRC_ALPHA has to
  // become One, or alpha would be applied twice. The destination factor keeps its meaning.
  const Case cases[] = {
      {"burst_file_texture.plist", 8, {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}},
      {"burst_embedded_texture.plist", 4, {BlendFactor::One, BlendFactor::One}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plist);
    auto effect = ParticleSystem::create(c.plist);
    EXPECT_TRUE(effect->isLoaded());
    ASSERT_NE(effect->texture(), nullptr);
    EXPECT_FALSE(effect->texture()->isPlaceholder());
    EXPECT_EQ(effect->texture()->width(), c.size);
    EXPECT_EQ(effect->blendFunc(), c.blend);
  }
  // The embedded picture is red; it is decoded once and shared.
  auto a = ParticleSystem::create("burst_embedded_texture.plist");
  auto b = ParticleSystem::create("burst_embedded_texture.plist");
  // Compares the pointers: both effects must hold the very same texture object, not two equal
  // ones.
  EXPECT_EQ(a->texture(), b->texture());
  Color4B red = a->texture()->pendingPixels().pixel(1, 1);
  EXPECT_EQ(red, (Color4B{255, 0, 0, 255}));
  EXPECT_TRUE(missing_.empty());
}

TEST_F(ParticleSystemTest, FiniteEffectRemovesItselfWhenItsLastParticleDies) {
  auto effect = ParticleSystem::create("burst_file_texture.plist");  // 0.5 s, lives 0.5 s
  scene_->addChild(effect);
  run(0.3f);
  // At 100 particles a second, 0.3 s gives about 30, and none of them is old enough to die yet.
  EXPECT_GT(effect->particleCount(), 20u);
  EXPECT_EQ(effect->parent(), scene_.get());
  // Now 0.6 s in, past the 0.5 s of emission but before the last particles die at about 1.0 s.
  run(0.3f);
  EXPECT_FALSE(effect->isActive());
  EXPECT_EQ(effect->parent(), scene_.get());  // its particles still live
  run(0.6f);
  EXPECT_EQ(effect->parent(), nullptr);
  EXPECT_EQ(scene_->childCount(), 0u);
}

TEST_F(ParticleSystemTest, ForeverEffectStaysAndKeepsItsCount) {
  auto effect = ParticleSystem::create("fountain_forever.plist");  // 100 over 1 s
  scene_->addChild(effect);
  run(0.5f);
  EXPECT_NEAR(static_cast<double>(effect->particleCount()), 50, 3);
  run(5);
  EXPECT_EQ(effect->parent(), scene_.get());
  EXPECT_NEAR(static_cast<double>(effect->particleCount()), 100, 3);
  EXPECT_LE(effect->particleCount(), 100u);
  // Hidden (itself or its parent), it emits nothing: shown again, the
  // stream starts at its source.
  scene_->setVisible(false);
  run(0.5f);
  // Half a lifetime without births leaves about 50 of the 100. One more second outlasts the life
  // of the rest.
  EXPECT_LT(effect->particleCount(), 60u);
  run(1);
  EXPECT_EQ(effect->particleCount(), 0u);
  scene_->setVisible(true);
  run(0.25f);
  // A quarter of a second at 100 a second. The time spent hidden is not made up for, which would
  // show as a far higher count.
  EXPECT_NEAR(static_cast<double>(effect->particleCount()), 25, 3);
  // Without auto-remove a stopped effect stays.
  effect->setAutoRemoveOnFinish(false);
  // Stopping ends the births only; the 2 s run gives the remaining particles time to die.
  effect->stopSystem();
  run(2);
  EXPECT_EQ(effect->particleCount(), 0u);
  EXPECT_EQ(effect->parent(), scene_.get());
}

TEST_F(ParticleSystemTest, MissingOrBrokenPlistGivesAnEmptyEffectThatGoes) {
  for (const char* name : {"no_such_effect.plist", "not_a_plist.plist"}) {
    SCOPED_TRACE(name);
    auto effect = ParticleSystem::create(name);
    // A failed load still returns a node, so callers can add it without checking for null;
    // isLoaded() tells the difference.
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->isLoaded());
    scene_->addChild(effect);
    run(0.05f);
    EXPECT_EQ(effect->parent(), nullptr);
    EXPECT_EQ(effect->particleCount(), 0u);
  }
  // The unparsable file is not reported as missing, only the one that could not be found.
  EXPECT_EQ(missing_, std::vector<std::string>{"no_such_effect.plist"});
}

TEST_F(ParticleSystemTest, FreeParticlesStayRelativeOnesFollow) {
  struct Case {
    ParticlePositionType type;
    bool follows;
  };
  for (const Case& c :
       {Case{ParticlePositionType::Free, false}, Case{ParticlePositionType::Relative, true}}) {
    auto holder = Node::create();
    holder->setPosition({100, 100});
    auto effect = ParticleSystem::create("fountain_forever.plist");
    effect->setPositionType(c.type);
    holder->addChild(effect);
    scene_->addChild(holder);
    run(0.2f);
    ASSERT_GT(effect->particleCount(), 0u);
    // Where the first particle is on screen, before and after the jug moves.
    auto worldOf = [&](const Particle& p) {
      // A free particle is placed by the frame stored at its birth, a relative one by the effect's
      // present transform.
      return c.follows ? effect->convertToWorldSpace(p.pos) : p.frame.apply(p.pos);
    };
    // No frame runs between the two measurements, so the holder's move from 100 to 400 is the only
    // change: 300 for a following particle, 0 for a free one.
    const Particle first = effect->particles()[0];
    const Vec2 before = worldOf(first);
    holder->setPosition({400, 100});
    const Vec2 after = worldOf(first);
    EXPECT_NEAR(after.x - before.x, c.follows ? 300 : 0, 0.01);
    holder->removeFromParent();
  }
}

TEST_F(ParticleSystemTest, TurnedEmitterTurnsItsStream) {
  // "fountain_forever" shoots up (90 degrees); turned 90 degrees clockwise
  // the particles go right on screen.
  auto effect = ParticleSystem::create("fountain_forever.plist");
  effect->setPosition({300, 300});
  effect->setRotation(90);
  scene_->addChild(effect);
  run(0.3f);
  ASSERT_GT(effect->particleCount(), 0u);
  float sumX = 0;
  // Measures how far right of the emitter each particle is. A stream still going up would average
  // near 0.
  for (const Particle& p : effect->particles()) sumX += p.frame.apply(p.pos).x - 300;
  EXPECT_GT(sumX / effect->particleCount(), 5);
}

TEST_F(ParticleSystemTest, EveryEffectOfTheAssetPackLoads) {
  namespace fs = std::filesystem;
  int seen = 0;
  // Has to come before the directory iterator, whose constructor throws when the directory does
  // not exist.
  if (!fs::exists(VZ_TEST_ASSET_DIR)) GTEST_SKIP() << "no asset pack built";
  for (const auto& entry : fs::directory_iterator(VZ_TEST_ASSET_DIR)) {
    if (entry.path().extension() != ".plist") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    auto effect = ParticleSystem::create(name);
    EXPECT_TRUE(effect->isLoaded());
    EXPECT_GT(effect->totalParticles(), 0);
    ASSERT_NE(effect->texture(), nullptr);
    EXPECT_FALSE(effect->texture()->isPlaceholder());
    scene_->addChild(effect);
    run(0.25f);
    EXPECT_GT(effect->particleCount(), 0u);
    // Taken out so that the next effect runs in an empty scene.
    effect->removeFromParent();
    ++seen;
  }
  EXPECT_TRUE(missing_.empty());
  // Catches a pack directory without any plist, where the loop would pass without checking
  // anything.
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace vz
