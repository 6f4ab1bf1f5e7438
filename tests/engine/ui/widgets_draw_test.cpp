// Widgets on screen: a scroll view clips its children to its window, a
// label's text stands upright, and a button's opacity shows on screen.
#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/render/render_fixture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/scroll_view.h"

namespace vz {
namespace {

class WidgetsDrawTest : public test::RenderGlTest {
 protected:
  void SetUp() override {
    RenderGlTest::SetUp();
    files::addSearchPath(VZ_TEST_ASSET_DIR);
    scene_ = Scene::create();
    Director::shared().runWithScene(scene_);
  }
  Ref<Scene> scene_;
};

TEST_F(WidgetsDrawTest, ScrollViewClipsItsChildrenToItsWindow) {
  auto view = ScrollView::create();
  view->setContentSize({100, 60});
  view->setPosition({50, 40});
  view->setInnerContainerSize({100, 200});
  // A green block much larger than the window, at the container's top.
  auto block =
      Sprite::createWithTexture(Texture::createWithImage(Image(160, 120, {0, 255, 0, 255})));
  block->setPosition({50, 170});
  view->addChild(block);
  scene_->addChild(view);
  Director::shared().frame(1.0f / 60);
  Image shot = renderer_->readFramebuffer();
  // The window is x 50-150, y 40-100 on screen; the block covers all of it.
  test::expectColorNear(at(shot, 55, 45), {0, 255, 0, 255});
  test::expectColorNear(at(shot, 145, 95), {0, 255, 0, 255});
  for (auto [x, y] : {std::pair{45, 70}, {155, 70}, {100, 35}, {100, 105}})
    test::expectColorNear(at(shot, x, y), {0, 0, 0, 255});

  // Without clipping the block spills over.
  view->setClippingEnabled(false);
  Director::shared().frame(1.0f / 60);
  shot = renderer_->readFramebuffer();
  test::expectColorNear(at(shot, 100, 105), {0, 255, 0, 255});
}

TEST_F(WidgetsDrawTest, LabelTextStandsUpright) {
  // A full stop sits on the baseline: its ink is in the lower part of the
  // label on screen.
  auto label = Label::createWithTTF(".", "Arial_Rounded_MT_Bold.ttf", 48);
  label->setAnchorPoint({0, 0});
  label->setPosition({20, 20});
  scene_->addChild(label);
  Director::shared().frame(1.0f / 60);
  Image shot = renderer_->readFramebuffer();
  const Size s = label->contentSize();
  int low = 0, high = 0;
  for (int y = 20; y < 20 + static_cast<int>(s.height); ++y)
    for (int x = 20; x < 20 + static_cast<int>(s.width); ++x)
      if (at(shot, x, y).r > 128) (y < 20 + s.height / 2 ? low : high)++;
  EXPECT_GT(low, 10);
  EXPECT_EQ(high, 0);
}

// A white picture over black, drawn by a node at some opacity: the red
// channel at the picture's centre tells how opaque it shows.
TEST_F(WidgetsDrawTest, AButtonsOpacityAndFadesReachItsPicturesButAPlainNodesDoNot) {
  writePicture("white.png", 40, 40, {255, 255, 255, 255});
  auto plain = Node::create();
  plain->addChild(Sprite::create("white.png"));
  auto menu = Menu::create();
  auto item = MenuItemImage::create("white.png", "white.png", nullptr);
  menu->addChild(item);
  auto button = Button::create("white.png");
  struct Case {
    const char* what;
    Ref<Node> shown;
    Node* faded;
    Vec2 at;
    bool cascades;
  };
  const Case cases[] = {
      {"menu item", menu, item.get(), {40, 60}, true},
      {"button", button, button.get(), {120, 60}, true},
      {"plain node", plain, plain.get(), {200, 60}, false},
  };
  for (const auto& c : cases) {
    c.faded->setPosition(c.at);
    scene_->addChild(c.shown);
    c.faded->setOpacity(0);
  }
  auto red = [this](Vec2 p) {
    Director::shared().frame(1.0f / 60);
    return int(at(renderer_->readFramebuffer(), int(p.x), int(p.y)).r);
  };
  for (const auto& c : cases) EXPECT_NEAR(red(c.at), c.cascades ? 0 : 255, 3) << c.what;

  // A fade in, as the title's info button fades in: halfway and at the end.
  for (const auto& c : cases) c.faded->runAction(act::fadeTo(1, 255));
  Director::shared().frame(0.5f);
  for (const auto& c : cases) EXPECT_NEAR(red(c.at), c.cascades ? 128 : 255, 8) << c.what;
  Director::shared().frame(0.5f);
  for (const auto& c : cases) EXPECT_NEAR(red(c.at), 255, 3) << c.what;

  // A picture given to a faded item takes the item's opacity.
  item->setOpacity(0);
  item->setNormalImage("white.png");
  EXPECT_NEAR(red(cases[0].at), 0, 3);
}

}  // namespace
}  // namespace vz
