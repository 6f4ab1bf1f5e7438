/*
 * Steps a ParticleEmitter directly, without a scene or drawing, and checks how many particles it
 * holds, when it ends and how they move. Tests set up a config and call update() with a time step,
 * a frame transform and a seeded Random, so a run can be repeated. Emission and lifetime balance:
 * at a rate of maximum over life, an endless effect fills up in one lifetime and then stays full.
 */
#include "engine/fx/particle_emitter.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"

namespace vz {
namespace {

// The second number of each pair is the variance; at 0 all particles live equally long, which
// makes the counts predictable.
ParticleConfig simple(int maxParticles, float life, float duration) {
  ParticleConfig c;
  c.maxParticles = maxParticles;
  c.life = {life, 0};
  c.duration = duration;
  c.emissionRate = maxParticles / life;
  c.startSize = {10, 0};
  c.endSize = {kSameAsStart, 0};
  c.startColor.base = {1, 1, 1, 1};
  c.endColor.base = {1, 1, 1, 0};
  return c;
}

void run(ParticleEmitter& e, float seconds, float dt, Random& r, Affine frame = {}) {
  // Stopping half a step early absorbs float rounding: 0.25 s in steps of 0.01 gives 25 updates,
  // not a 26th from a sum just under the limit.
  for (float t = 0; t < seconds - dt / 2; t += dt) e.update(dt, frame, r);
}

TEST(ParticleEmitterTest, EmitsAtMaxOverLifeUpToMax) {
  struct Case {
    int max;
    float life, seconds;
    size_t expected;
  };
  // The expected count is max / life * seconds, capped at max: 10 / 2 * 1 = 5, while 60 / 0.5 * 10
  // = 1200 is held at 60.
  const Case cases[] = {
      {100, 1.0f, 0.25f, 25},                          // a quarter of the way
      {100, 1.0f, 0.5f, 50},  {100, 1.0f, 3.0f, 100},  // steady state: never more than max
      {10, 2.0f, 1.0f, 5},    {60, 0.5f, 10.0f, 60},
  };
  for (const Case& c : cases) {
    Random r(7);
    ParticleEmitter e(simple(c.max, c.life, kForever));
    run(e, c.seconds, 1.0f / 100, r);
    EXPECT_NEAR(static_cast<double>(e.count()), static_cast<double>(c.expected), 1.0)
        << c.max << " over " << c.life << " after " << c.seconds;
    EXPECT_LE(e.count(), static_cast<size_t>(c.max));
  }
}

TEST(ParticleEmitterTest, LongFrameEmitsWhatIsDueWithoutOverflow) {
  Random r(1);
  ParticleEmitter e(simple(100, 1, kForever));
  e.update(0.3f, {}, r);
  EXPECT_NEAR(static_cast<double>(e.count()), 30, 1);
  e.update(5.0f, {}, r);  // all of those die; the effect refills to max at most
  EXPECT_LE(e.count(), 100u);
}

TEST(ParticleEmitterTest, FiniteEffectFinishesWhenTheLastParticleDies) {
  Random r(3);
  ParticleEmitter e(simple(50, 0.5f, 0.5f));
  run(e, 0.49f, 0.01f, r);
  EXPECT_TRUE(e.isActive());
  run(e, 0.05f, 0.01f, r);
  EXPECT_FALSE(e.isActive());    // emission stopped after its duration
  EXPECT_FALSE(e.isFinished());  // particles still alive
  // Emission ends at 0.5 s and a particle lives 0.5 s, so all are gone by about 1.0 s; this run
  // reaches 1.14 s.
  run(e, 0.6f, 0.01f, r);
  EXPECT_TRUE(e.isFinished());
  EXPECT_EQ(e.count(), 0u);
}

TEST(ParticleEmitterTest, ForeverEffectNeverFinishes) {
  Random r(3);
  ParticleEmitter e(simple(20, 0.5f, kForever));
  run(e, 30, 0.05f, r);
  EXPECT_TRUE(e.isActive());
  EXPECT_GT(e.count(), 0u);
}

TEST(ParticleEmitterTest, EmptyEffectIsFinishedAtOnce) {
  Random r(3);
  ParticleEmitter e(ParticleConfig{});
  EXPECT_FALSE(e.isActive());
  e.update(0.016f, {}, r);
  EXPECT_TRUE(e.isFinished());
}

TEST(ParticleEmitterTest, GravityBendsTheStreamAndColoursFade) {
  ParticleConfig c = simple(1, 10, kForever);
  c.emissionRate = 1000;  // born in the first step
  c.angle = {0, 0};       // to the right
  c.speed = {100, 0};
  c.gravity = {0, -100};
  Random r(5);
  ParticleEmitter e(c);
  e.update(0.1f, {}, r);  // born
  ASSERT_EQ(e.count(), 1u);
  // Taken after the birth step, so the distances below cover just the following second.
  Vec2 before = e.particles()[0].pos;
  run(e, 1.0f, 0.01f, r);
  const Particle& p = e.particles()[0];
  EXPECT_NEAR(p.pos.x - before.x, 100, 2);   // moved right at its speed
  // A fall from rest is 100 * 1 / 2 = 50; speed gained during the 0.1 s birth step can add 10
  // more.
  EXPECT_NEAR(p.pos.y - before.y, -60, 10);  // fell under gravity (about g t^2 / 2)
  EXPECT_LT(p.color.a, 1);
  EXPECT_GT(p.color.a, 0.8f);
}

TEST(ParticleEmitterTest, RadiusModeCirclesInwards) {
  ParticleConfig c = simple(1, 2, kForever);
  c.emissionRate = 1000;
  c.mode = EmitterMode::Radius;
  c.startRadius = {100, 0};
  c.endRadius = {0, 0};
  c.rotatePerSecond = {90, 0};
  Random r(5);
  ParticleEmitter e(c);
  e.update(0.01f, {}, r);
  ASSERT_EQ(e.count(), 1u);
  EXPECT_NEAR(e.particles()[0].pos.length(), 100, 1);
  run(e, 1.0f, 0.01f, r);
  // The length measures the radius because the emitter sits at the origin; the angle swept does
  // not matter.
  EXPECT_NEAR(e.particles()[0].pos.length(), 50, 2);  // half its life, half its radius
}

TEST(ParticleEmitterTest, ParticlesKeepTheFrameTheyWereBornIn) {
  ParticleConfig c = simple(2, 100, kForever);
  c.emissionRate = 1;
  Random r(5);
  ParticleEmitter e(c);
  Affine a{1, 0, 0, 1, 10, 0}, b{1, 0, 0, 1, 50, 0};
  // At one particle per second, 1.5 s gives the first and the next second, reaching 2.5 s, the
  // second.
  e.update(1.5f, a, r);
  e.update(1.0f, b, r);
  ASSERT_EQ(e.count(), 2u);
  EXPECT_EQ(e.particles()[0].frame.tx, 10);
  EXPECT_EQ(e.particles()[1].frame.tx, 50);
}

TEST(ParticleEmitterTest, SameSeedSameParticles) {
  ParticleConfig c = simple(30, 1, kForever);
  c.angle = {90, 45};
  c.speed = {100, 50};
  Random r1(42), r2(42);
  ParticleEmitter e1(c), e2(c);
  run(e1, 0.5f, 0.02f, r1);
  run(e2, 0.5f, 0.02f, r2);
  ASSERT_EQ(e1.count(), e2.count());
  for (size_t i = 0; i < e1.count(); ++i) EXPECT_EQ(e1.particles()[i].pos, e2.particles()[i].pos);
}

}  // namespace
}  // namespace vz
