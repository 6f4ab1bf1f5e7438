#include "engine/ui/scroll_view.h"

#include <vector>

#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace vz {
namespace {

// The more-games layout: a 700 x 920 window onto 8 rows of 128, two boxes a
// row, placed at the origin of the screen.
class ScrollViewTest : public test::UiFixture {
 protected:
  static constexpr int kRows = 8;
  void SetUp() override {
    UiFixture::SetUp();
    view_ = ScrollView::create();
    view_->setContentSize({700, 920});
    view_->setInnerContainerSize({700, kRows * 128});
    view_->setBounceEnabled(true);
    view_->setScrollBarEnabled(false);
    for (int i = 0; i < kRows * 2; ++i) {
      auto box = Button::create("web_close.png");
      box->setTag(i);
      box->setPosition({i % 2 ? 500.0f : 200.0f, kRows * 128 - 60.0f - (i / 2) * 128.0f});
      box->setClickCallback([this](Node* sender) { clicked_.push_back(sender->tag()); });
      view_->addChild(box);
      boxes_.push_back(box);
    }
    scene_->addChild(view_);
    frame();
  }
  // Where box i is on screen now.
  Vec2 onScreen(int i) const { return boxes_[i]->convertToWorldSpace({0, 0}) + half(i); }
  Vec2 half(int i) const {
    Size s = boxes_[i]->contentSize();
    return {s.width / 2, s.height / 2};
  }
  void drag(Vec2 from, float dy, int steps) {
    down(from);
    for (int k = 1; k <= steps; ++k) move({from.x, from.y + dy * k / steps});
  }

  Ref<ScrollView> view_;
  std::vector<Ref<Button>> boxes_;
  std::vector<int> clicked_;
};

TEST_F(ScrollViewTest, StartsAtTheTopWithChildrenInTheContainer) {
  EXPECT_EQ(view_->childCount(), 1u);  // the inner container
  EXPECT_EQ(view_->innerContainer()->childCount(), 16u);
  EXPECT_FLOAT_EQ(view_->scrollY(), 920 - 1024);
  EXPECT_FLOAT_EQ(view_->lowestY(), -104);
  // The top row (y 964 in the container) is 860 up in the window.
  EXPECT_FLOAT_EQ(boxes_[0]->convertToWorldSpace({0, 0}).y + half(0).y, 860);
}

TEST_F(ScrollViewTest, TapClicksTheBoxDragDoesNot) {
  tap(onScreen(2));
  EXPECT_EQ(clicked_, std::vector<int>{2});

  clicked_.clear();
  const float before = view_->scrollY();
  Vec2 at = onScreen(4);
  drag(at, 60, 6);
  EXPECT_TRUE(view_->isDragging());
  EXPECT_FALSE(boxes_[4]->isHighlighted());
  up({at.x, at.y + 60});
  EXPECT_TRUE(clicked_.empty());
  EXPECT_GT(view_->scrollY(), before + 50);

  // A small wobble is still a tap.
  frames(120);
  clicked_.clear();
  at = onScreen(5);
  down(at);
  move({at.x + 3, at.y + 4});
  up({at.x + 3, at.y + 4});
  EXPECT_EQ(clicked_, std::vector<int>{5});
}

TEST_F(ScrollViewTest, BouncesBackFromEitherEnd) {
  struct Case {
    const char* what;
    float pull;
    float end;
  };
  const Case cases[] = {{"pulled down past the top", -200, -104},
                        {"pushed up past the bottom", 400, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view_->setInertiaScrollEnabled(false);
    view_->jumpToTop();
    drag({350, 460}, c.pull, 20);
    const float past = c.pull < 0 ? -104 - view_->scrollY() : view_->scrollY();
    EXPECT_GT(past, 10);
    up({350, 460 + c.pull});
    frames(60);  // one second
    EXPECT_FLOAT_EQ(view_->scrollY(), c.end);
    EXPECT_FALSE(view_->isMoving());
  }
}

TEST_F(ScrollViewTest, WithoutBounceItStopsAtTheEnds) {
  view_->setBounceEnabled(false);
  drag({350, 460}, -200, 20);
  EXPECT_FLOAT_EQ(view_->scrollY(), -104);
  up({350, 260});
  drag({350, 260}, 600, 20);
  EXPECT_FLOAT_EQ(view_->scrollY(), 0);
  up({350, 860});
  frames(60);
  EXPECT_FLOAT_EQ(view_->scrollY(), 0);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndComesToRest) {
  view_->setInnerContainerSize({700, 4000});  // room to glide
  const float start = view_->scrollY();
  drag({350, 300}, 120, 4);  // 120 points in 4 frames: a fast flick
  up({350, 420});
  const float released = view_->scrollY();
  frames(30);
  EXPECT_GT(view_->scrollY(), released + 100);
  frames(300);
  EXPECT_FALSE(view_->isMoving());
  const float rest = view_->scrollY();
  frames(10);
  EXPECT_FLOAT_EQ(view_->scrollY(), rest);
  EXPECT_GT(rest, start);

  // With inertia off it stops where the finger left it.
  view_->setInertiaScrollEnabled(false);
  view_->jumpToTop();
  drag({350, 300}, 120, 4);
  up({350, 420});
  const float left = view_->scrollY();
  frames(30);
  EXPECT_FLOAT_EQ(view_->scrollY(), left);
}

TEST_F(ScrollViewTest, BoxesOutsideTheWindowCannotBeTouched) {
  // The bottom row is partly below the window at the top position.
  Vec2 p = onScreen(15);
  ASSERT_LT(p.y, 0);
  tap({p.x, p.y});
  EXPECT_TRUE(clicked_.empty());
  // The window's own edge: inside counts.
  view_->jumpToBottom();
  frame();
  tap(onScreen(15));
  EXPECT_EQ(clicked_, std::vector<int>{15});
}

TEST_F(ScrollViewTest, TouchOffIgnoresFingers) {
  view_->setTouchEnabled(false);
  const float before = view_->scrollY();
  drag({350, 460}, 100, 10);
  up({350, 560});
  EXPECT_FLOAT_EQ(view_->scrollY(), before);
}

}  // namespace
}  // namespace vz
