// Every stream ends behind the front rim of what it falls into. While a tool
// pours, each particle of its stream is followed frame by frame: it falls
// into the vessel (over its front picture) and never reaches below the
// front rim, where it would be drawn over the vessel's front wall; and the
// stream does reach into the opening (below the back rim), so it does not
// stop in mid-air. The rims are read from the pictures themselves: the
// topmost drawn row of the front picture and of the back picture at the
// particle's column. A level's streams are rows of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "level1_fixture.h"

using namespace testing_support;

namespace {

struct StreamCase {
  const char* tool;
  int step;
  const char* stream;
  const char* back;   // id of the vessel's back picture (its rim's far edge)
  const char* front;  // id of the vessel's front picture, drawn over what is inside
  vz::Size screen;
};

// The topmost drawn row of a picture at each column, in its own pixels from
// its bottom (y up); -1 where the column is empty.
std::vector<float> topEdge(const std::string& file) {
  std::vector<uint8_t> bytes;
  vz::Image image;
  EXPECT_TRUE(vz::files::readFile(vz::files::fullPathFor(file), bytes) && image.decode(bytes))
      << file;
  std::vector<float> top(image.width(), -1);
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y).a > 128) {
        top[x] = static_cast<float>(image.height() - y);
        break;
      }
  return top;
}

// The world y of a picture's top edge at the world x, or nothing if the
// picture has no drawn column there.
std::optional<float> edgeAt(const vz::Node* picture, const std::vector<float>& top, float worldX) {
  vz::Vec2 local = picture->convertToNodeSpace({worldX, picture->convertToWorldSpace({0, 0}).y});
  int column = static_cast<int>(local.x);
  if (column < 0 || column >= static_cast<int>(top.size()) || top[column] < 0) return {};
  return picture->convertToWorldSpace({local.x, top[column]}).y;
}

class Level1Streams : public Level1Fixture, public ::testing::WithParamInterface<StreamCase> {
 protected:
  void open() override {
    vz::Director::shared().setVisibleSize(GetParam().screen);
    Level1Fixture::open();
  }
};

TEST_P(Level1Streams, EndBehindTheFrontRimOfWhatTheyFallInto) {
  const StreamCase& c = GetParam();
  playToStep(c.step);
  vz::Sprite* back = level->pic(c.back);
  vz::Sprite* front = level->pic(c.front);
  ASSERT_TRUE(back && front);
  auto frontTop = topEdge(front->texture()->name());
  auto backTop = topEdge(back->texture()->name());
  auto* stream = level->nodeAs<vz::ParticleSystem>(c.stream);
  ASSERT_NE(stream, nullptr);
  ASSERT_TRUE(dragToPot(level->pic(c.tool)));

  int seen = 0, intoTheOpening = 0;
  float deepest = 1e9f;  // how far below its back rim the stream reached, at most
  for (double end = now() + 6; now() < end; frames(1)) {
    const bool free = stream->positionType() == vz::ParticlePositionType::Free;
    for (const vz::Particle& p : stream->particles()) {
      const vz::Affine& m = free ? p.frame : stream->nodeToWorldTransform();
      vz::Vec2 at = m.apply(p.pos);
      float half = p.size / 2 * std::hypot(m.a, m.b);
      auto rim = edgeAt(front, frontTop, at.x);
      ASSERT_TRUE(rim.has_value())
          << c.stream << ": a particle at x " << at.x << " falls beside the vessel";
      ++seen;
      EXPECT_GE(at.y - half, *rim - 2)
          << c.stream << ": a particle at (" << at.x << ", " << at.y << ") reaches "
          << *rim - (at.y - half) << " px below the front rim";
      if (auto farRim = edgeAt(back, backTop, at.x)) {
        deepest = std::min(deepest, at.y - half - *farRim);
        if (at.y - half < *farRim) ++intoTheOpening;
      }
    }
  }
  EXPECT_GT(seen, 0) << c.stream << " never ran";
  EXPECT_GT(intoTheOpening, 0) << c.stream << " stops " << deepest
                               << " px above the back rim, in mid-air";
}

const vz::Size kScreens[] = {{768, 1024}, {1080, 2340}};

std::vector<StreamCase> cases() {
  std::vector<StreamCase> out;
  for (vz::Size s : kScreens) {
    out.push_back({"jug", 1, "jugStream", "pan", "panFront", s});
    out.push_back({"packet", 3, "macaroniStream", "pan", "panFront", s});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Pours, Level1Streams, ::testing::ValuesIn(cases()), [](const auto& info) {
  return std::string(info.param.stream) + "_" + std::to_string(int(info.param.screen.width)) + "x" +
         std::to_string(int(info.param.screen.height));
});

}  // namespace
