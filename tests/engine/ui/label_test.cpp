/*
 * Checks text rendering without a scene or a renderer, by reading the pixels a label has drawn
 * into its texture. Size tests compare labels with each other, since exact glyph widths depend on
 * the font, while alignment and colour tests look at the ink itself. A label with nothing to draw,
 * through an empty string or a font that cannot be found, has no texture, so the pixel checks
 * apply only to labels with visible text.
 */
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"

namespace vz {
namespace {

constexpr const char* kFont = "Arial_Rounded_MT_Bold.ttf";

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    files::clearSearchPaths();
    files::addSearchPath(VZ_TEST_ASSET_DIR);
  }
  // The log switch outlives a single test, so it is turned back on for whatever runs next.
  void TearDown() override { setLogToStderr(true); }

  // The box of the label's picture that holds any ink (pixels from the top
  // left; empty when x0 > x1).
  struct Ink {
    int x0, y0, x1, y1;
  };
  // The label must have a texture, as it is used without a check.
  static Ink inkBox(const Label& l) {
    const Image& img = l.texture()->pendingPixels();
    // Starting inside out lets the first inked pixel set all four sides: in a 10 by 10 picture,
    // ink at (3, 4) gives min(10, 3) = 3 and max(-1, 3) = 3 across. With no ink the box stays at
    // x0 = 10, x1 = -1, which reads as empty.
    Ink box{img.width(), img.height(), -1, -1};
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y).a > 0) {
          box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x),
                 std::max(box.y1, y)};
        }
    return box;
  }
};

TEST_F(LabelTest, SizeFollowsTextAndFontSize) {
  auto shortText = Label::createWithTTF("Cook", kFont, 18);
  auto longText = Label::createWithTTF("Cook the macaroni", kFont, 18);
  auto bigger = Label::createWithTTF("Cook", kFont, 36);
  auto twoLines = Label::createWithTTF("Cook\nBake", kFont, 18);
  ASSERT_NE(shortText->texture(), nullptr);
  const Size s = shortText->contentSize();
  EXPECT_GT(s.width, 18);
  EXPECT_GE(s.height, 18);
  EXPECT_LT(s.height, 40);
  EXPECT_GT(longText->contentSize().width, s.width * 3);
  EXPECT_EQ(longText->contentSize().height, s.height);
  // Glyph widths do not scale exactly with the font size, so a fifth of the small width is allowed
  // either way: for a width of 40, anything from 72 to 88 passes.
  EXPECT_NEAR(bigger->contentSize().width, s.width * 2, s.width * 0.2);
  EXPECT_EQ(twoLines->contentSize().height, s.height * 2);
  EXPECT_EQ(shortText->anchorPoint(), Vec2(0.5f, 0.5f));
  // The texture holds the glyphs, premultiplied: never more colour than alpha.
  const Image& img = shortText->texture()->pendingPixels();
  // A fully transparent picture would pass the colour check below, so at least one nearly opaque
  // pixel must be found as well.
  bool ink = false;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      Color4B c = img.pixel(x, y);
      ink |= c.a > 200;
      EXPECT_LE(c.r, c.a);
    }
  EXPECT_TRUE(ink);
}

TEST_F(LabelTest, AlignmentWithinDimensions) {
  struct Case {
    TextHAlign h;
    TextVAlign v;
    bool left, right, top, bottom;  // where the ink may touch
  };
  const Case cases[] = {
      {TextHAlign::Left, TextVAlign::Top, true, false, true, false},
      {TextHAlign::Right, TextVAlign::Bottom, false, true, false, true},
      {TextHAlign::Center, TextVAlign::Center, false, false, false, false},
  };
  for (const Case& c : cases) {
    auto l = Label::createWithTTF("Hi", kFont, 18, {300, 100}, c.h, c.v);
    EXPECT_EQ(l->contentSize(), Size(300, 100));
    const Ink ink = inkBox(*l);
    // Each comparison must match its flag both ways: left-aligned ink has to start before x = 20
    // and must also not reach past x = 280. Centred text has to stay clear of all four margins.
    EXPECT_EQ(ink.x0 < 20, c.left) << ink.x0;
    EXPECT_EQ(ink.x1 > 280, c.right) << ink.x1;
    EXPECT_EQ(ink.y0 < 30, c.top) << ink.y0;
    EXPECT_EQ(ink.y1 > 70, c.bottom) << ink.y1;
  }
}

TEST_F(LabelTest, WrapsWithinAWidthLimit) {
  // A height of 0 sets no limit, so the label grows downwards with its lines while its width stays
  // at 90.
  auto l = Label::createWithTTF("one two three four five six", kFont, 18, {90, 0});
  auto one = Label::createWithTTF("one", kFont, 18);
  EXPECT_EQ(l->contentSize().width, 90);
  EXPECT_GE(l->contentSize().height, one->contentSize().height * 3);
}

TEST_F(LabelTest, ChangesRedrawAndColourIsKept) {
  auto l = Label::createWithTTF("A", kFont, 18);
  const float w = l->contentSize().width;
  l->setString("AAAA");
  // Four letters are asked to be wider than three single ones, which leaves room for any margin
  // counted once per label.
  EXPECT_GT(l->contentSize().width, w * 3);
  l->setTextColor({0, 0, 0, 255});
  const Ink ink = inkBox(*l);
  // Without ink the loop below would pass on transparent pixels alone.
  ASSERT_LE(ink.x0, ink.x1);
  const Image& img = l->texture()->pendingPixels();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) EXPECT_EQ(img.pixel(x, y).r, 0);
  l->setString("");
  EXPECT_EQ(l->texture(), nullptr);
  EXPECT_EQ(l->contentSize(), Size(0, 0));
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelReportedOnce) {
  int missing = 0;
  // The comparison adds 1 for a matching event and 0 for others. The listener refers to a local
  // counter, so it is removed before the test ends.
  int id = trace::addListener([&](const trace::Event& e) { missing += e.ev == "missing_asset"; });
  auto a = Label::createWithTTF("Hello", "nofont.ttf", 18);
  auto b = Label::createWithTTF("Hello", "nofont.ttf", 18);
  trace::removeListener(id);
  EXPECT_EQ(a->texture(), nullptr);
  EXPECT_EQ(a->contentSize(), Size(0, 0));
  // Two labels ask for the same missing font, but only the first request is reported.
  EXPECT_EQ(missing, 1);
}

}  // namespace
}  // namespace vz
