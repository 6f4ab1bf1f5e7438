// Particle effects on screen: one batch per effect, drawn where the
// particles are, in the effect's colours.
#include <gtest/gtest.h>

#include "engine/fx/particle_system.h"
#include "engine/render/render_fixture.h"
#include "engine/scene/scene.h"

namespace vz {
namespace {

class ParticleDrawTest : public test::RenderGlTest {
 protected:
  void SetUp() override {
    RenderGlTest::SetUp();
    files::addSearchPath(VZ_SOURCE_DIR "/tests/engine/fx/data");
    scene_ = Scene::create();
    Director::shared().runWithScene(scene_);
  }
  // Particles that stand still where they are born: red, 16 points wide.
  static ParticleConfig still(int count) {
    ParticleConfig c;
    c.maxParticles = count;
    c.duration = kForever;
    c.life = {100, 0};
    c.emissionRate = 1000;
    c.startSize = {16, 0};
    c.endSize = {kSameAsStart, 0};
    c.startColor.base = c.endColor.base = {1, 0, 0, 1};
    c.blendSrc = 0x0302;  // SRC_ALPHA, as the designer writes it
    c.blendDst = 0x0303;
    return c;
  }
  Ref<Texture> white() { return Texture::createWithImage(Image(8, 8, {255, 255, 255, 255})); }
  Ref<Scene> scene_;
};

TEST_F(ParticleDrawTest, OneEffectIsOneDrawCall) {
  ParticleConfig c = still(200);
  c.positionVariance = {100, 80};
  auto effect = ParticleSystem::createWithConfig(c, white());
  effect->setPosition({128, 96});
  scene_->addChild(effect);
  Director::shared().frame(0.5f);
  ASSERT_EQ(effect->particleCount(), 200u);
  EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1u);
  EXPECT_EQ(renderer_->lastFrameStats().quads, 200u);
}

TEST_F(ParticleDrawTest, ParticlesShowWhereTheyAreInTheirColour) {
  auto effect = ParticleSystem::createWithConfig(still(1), white());
  effect->setPosition({60, 50});
  scene_->addChild(effect);
  Director::shared().frame(0.1f);
  Image shot = renderer_->readFramebuffer();
  test::expectColorNear(at(shot, 60, 50), {255, 0, 0, 255});
  test::expectColorNear(at(shot, 66, 56), {255, 0, 0, 255});  // inside the 16-point square
  test::expectColorNear(at(shot, 72, 50), {0, 0, 0, 255});    // beside it: the clear colour

  // Free particles stay on screen where they were born when the emitter
  // moves; the next ones are born at its new place.
  effect->setPosition({180, 120});
  Director::shared().frame(0.1f);  // room for one only: nothing new
  shot = renderer_->readFramebuffer();
  test::expectColorNear(at(shot, 60, 50), {255, 0, 0, 255});
  test::expectColorNear(at(shot, 180, 120), {0, 0, 0, 255});
}

TEST_F(ParticleDrawTest, EmbeddedTextureIsDrawn) {
  auto effect = ParticleSystem::create("burst_embedded_texture.plist");  // red, additive
  effect->setPosition({128, 40});
  effect->setPositionType(ParticlePositionType::Relative);
  scene_->addChild(effect);
  Director::shared().frame(0.2f);
  ASSERT_GT(effect->particleCount(), 0u);
  Image shot = renderer_->readFramebuffer();
  int reddish = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      Color4B c = shot.pixel(x, y);
      reddish += c.r > 40 && c.b < c.r / 2;  // the start colour is orange over a red texture
    }
  EXPECT_GT(reddish, 50);
}

}  // namespace
}  // namespace vz
