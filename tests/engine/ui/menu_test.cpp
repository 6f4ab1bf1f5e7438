/*
 * Plays touches against a menu in a running scene and records the sender of each click. The menu
 * finds the item under a finger on the press, follows that finger while it moves, and runs the
 * item's callback on a release over it. Tests therefore check the selected state between the steps
 * as well as the clicks at the end. The last tests change the menu under way: a callback removes
 * it, and pictures are replaced without losing state or callback.
 */
#include "engine/ui/menu.h"

#include <functional>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace vz {
namespace {

// Items made from pictures of the asset pack; "BT_Menu.png" stands for any
// button picture (a missing one would show the placeholder of the same size).
class MenuTest : public test::UiFixture {
 public:
  void SetUp() override {
    UiFixture::SetUp();
    menu_ = Menu::create();
    menu_->setPosition({0, 0});
    item_ = MenuItemImage::create("BT_Menu.png", "BT_Sound.png",
                                  [this](Node* sender) { clicks_.push_back(sender); });
    item_->setPosition({100, 100});
    menu_->addChild(item_);
    scene_->addChild(menu_);
    frame();
    half_ = item_->contentSize().width / 2;
  }
  Vec2 centre() const { return {100, 100}; }
  // The item reaches half_ to each side of its centre, so this is a full item width past its right
  // edge: with half_ at 30 the edge is at 130 and this point at 190.
  Vec2 outside() const { return {100 + half_ * 3, 100}; }

  Ref<Menu> menu_;
  Ref<MenuItemImage> item_;
  std::vector<Node*> clicks_;
  float half_ = 0;
};

TEST_F(MenuTest, PressShowsTheSelectedPictureAndReleaseClicks) {
  ASSERT_GT(half_, 0);
  down(centre());
  EXPECT_TRUE(item_->isSelected());
  EXPECT_TRUE(item_->selectedImage()->isVisible());
  EXPECT_FALSE(item_->normalImage()->isVisible());
  EXPECT_TRUE(clicks_.empty());  // nothing until the release
  up(centre());
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0], item_.get());
  EXPECT_FALSE(item_->isSelected());
  EXPECT_TRUE(item_->normalImage()->isVisible());
}

// The table also holds two gestures that do click, as a contrast; the count in each row decides.
TEST_F(MenuTest, GesturesThatDoNotClick) {
  struct Case {
    const char* what;
    std::function<void(MenuTest&)> gesture;
    size_t clicks;
  };
  const Case cases[] = {
      {"release outside",
       [](MenuTest& t) {
         t.down(t.centre());
         t.move(t.outside());
         EXPECT_FALSE(t.item_->isSelected());
         t.up(t.outside());
       },
       0},
      {"leave and come back",
       [](MenuTest& t) {
         t.down(t.centre());
         t.move(t.outside());
         t.move(t.centre());
         EXPECT_TRUE(t.item_->isSelected());
         t.up(t.centre());
       },
       1},
      {"press beside, release on it",
       [](MenuTest& t) {
         t.down(t.outside());
         // The press found no item, so sliding onto one later does not select it.
         t.move(t.centre());
         t.up(t.centre());
       },
       0},
      {"disabled item",
       [](MenuTest& t) {
         t.item_->setEnabled(false);
         t.tap(t.centre());
       },
       0},
      {"disabled menu",
       [](MenuTest& t) {
         t.menu_->setEnabled(false);
         t.tap(t.centre());
       },
       0},
      {"hidden item",
       [](MenuTest& t) {
         t.item_->setVisible(false);
         t.tap(t.centre());
       },
       0},
      {"hidden menu",
       [](MenuTest& t) {
         t.menu_->setVisible(false);
         t.tap(t.centre());
       },
       0},
      {"menu zoomed to nothing",
       [](MenuTest& t) {
         t.menu_->setScale(0);
         t.tap(t.centre());
       },
       0},
      {"menu disabled while pressed",
       [](MenuTest& t) {
         t.down(t.centre());
         t.menu_->setEnabled(false);
         // Disabling the menu ends the press at once, and enabling it again does not bring the
         // press back for the release.
         EXPECT_FALSE(t.item_->isSelected());
         t.menu_->setEnabled(true);
         t.up(t.centre());
       },
       0},
      {"a second finger does not take over",
       [](MenuTest& t) {
         // Finger 1 owns the press. Finger 2 goes down and up on the same item without effect, so
         // the single click comes from the last line.
         t.down(t.centre(), 1);
         t.down(t.centre(), 2);
         t.up(t.centre(), 2);
         t.up(t.centre(), 1);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one menu and item, so every switch and the scale are put back before the next
    // gesture.
    clicks_.clear();
    item_->setEnabled(true);
    item_->setVisible(true);
    menu_->setVisible(true);
    menu_->setEnabled(true);
    menu_->setScale(1);
    c.gesture(*this);
    EXPECT_EQ(clicks_.size(), c.clicks);
    EXPECT_FALSE(item_->isSelected());
  }
}

TEST_F(MenuTest, TopMostItemTakesTheTouchAndScaleCounts) {
  std::vector<std::string> hits;
  auto below = MenuItemImage::create("BT_Menu.png", "", [&](Node*) { hits.push_back("below"); });
  auto above = MenuItemImage::create("BT_Home.png", "", [&](Node*) { hits.push_back("above"); });
  below->setPosition({400, 400});
  above->setPosition({400, 400});
  menu_->addChild(below);
  // Both items share a position and are added without an order, so the one added later lies on
  // top.
  menu_->addChild(above);
  tap({400, 400});
  EXPECT_EQ(hits, std::vector<std::string>{"above"});
  // A scaled item is hit within its scaled box only.
  hits.clear();
  // With the upper item hidden, the taps below can only reach the lower one.
  above->setVisible(false);
  below->setScale(0.5f);
  // The content size ignores the scale. For a width of 100, the item at half scale covers x 375 to
  // 425: the tap at 440 misses, though it would hit at full size, and the tap at 420 hits.
  const float w = below->contentSize().width;
  tap({400 + w * 0.4f, 400});
  EXPECT_TRUE(hits.empty());
  tap({400 + w * 0.2f, 400});
  EXPECT_EQ(hits, std::vector<std::string>{"below"});
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
  // A plain pointer on purpose: the menu holds the item and the item holds the callback, so a
  // counted reference here would form a ring that keeps the menu alive.
  Menu* menu = menu_.get();
  item_->setCallback([menu](Node*) { menu->removeFromParent(); });
  // With the test's references gone, the callback removes the last holder of the menu while the
  // menu is still handling the release.
  menu_.reset();  // only the scene holds the menu now
  item_.reset();
  tap(centre());
  EXPECT_EQ(scene_->childCount(), 0u);
}

TEST_F(MenuTest, ChangingPicturesKeepsTheState) {
  item_->setNormalImage("BT_Mute.png");
  item_->setSelectedImage("BT_Mute.png");
  EXPECT_TRUE(item_->normalImage()->isVisible());
  EXPECT_FALSE(item_->selectedImage()->isVisible());
  down(centre());
  EXPECT_TRUE(item_->selectedImage()->isVisible());
  up(centre());
  // The callback belongs to the item, not to its pictures, so it still runs after both were
  // replaced.
  EXPECT_EQ(clicks_.size(), 1u);
}

}  // namespace
}  // namespace vz
