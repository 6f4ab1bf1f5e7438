// The background saver: a save asked for in a frame is on disk and traced
// in the next frame, every run alike; saves of one file land in the order
// asked; a failed write is logged on the main thread and leaves the old
// file; a saver that goes away first finishes its saves.
#include "engine/render/image_saver.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "engine/scene/director.h"
#include "engine/sched/scheduler.h"
#include "render_fixture.h"

namespace vz {
namespace {

class ImageSaverTest : public test::RenderLogicTest {
 protected:
  void SetUp() override {
    RenderLogicTest::SetUp();
    listener_ = trace::addListener([this](const trace::Event& e) { events_.push_back(e); });
  }
  void TearDown() override {
    trace::removeListener(listener_);
    MainThreadQueue::clear();
    RenderLogicTest::TearDown();
  }
  std::vector<std::string> traced(const std::string& ev) const {
    std::vector<std::string> out;
    for (const auto& e : events_)
      if (e.ev == ev) out.push_back(e.ev == "file" ? e.get("name") : e.get("msg"));
    return out;
  }
  static Image colour(Color4B c) { return Image(40, 30, c); }
  Color4B savedColour(const std::string& name) {
    Image saved;
    EXPECT_TRUE(saved.load(files::writablePath(name)));
    return saved.pixel(20, 15);
  }
  void frame() { Director::shared().frame(1.0f / 60); }

  std::vector<trace::Event> events_;
  int listener_ = 0;
};

TEST_F(ImageSaverTest, ASaveAskedForInAFrameIsWrittenAndTracedInTheNextFrame) {
  ImageSaver saver;
  int owner = 0;
  bool asked = false;
  Director::shared().scheduler().scheduleOnce(
      [&](float) {
        saver.save(colour({255, 0, 0, 255}), files::writablePath("shot.png"), ImageFormat::Png);
        asked = true;
      },
      &owner, "save", 0);
  while (!asked) frame();  // the frame that asks: its timers, actions, tasks and drawing
  EXPECT_EQ(saver.pending(), 1u);
  EXPECT_TRUE(traced("file").empty());
  frame();
  EXPECT_EQ(saver.pending(), 0u);
  EXPECT_EQ(traced("file"), std::vector<std::string>{"shot.png"});
  test::expectColorNear(savedColour("shot.png"), {255, 0, 0, 255}, 0);
  frame();
  EXPECT_EQ(traced("file").size(), 1u);
}

TEST_F(ImageSaverTest, SavesOfOneFileLandInTheOrderAsked) {
  ImageSaver saver;
  const std::string path = files::writablePath("RenderedImage.jpg");
  for (uint8_t g : {10, 60, 110, 160, 210})
    saver.save(colour({0, g, 0, 255}), path, ImageFormat::Jpeg);
  EXPECT_EQ(saver.pending(), 5u);
  saver.finish();
  EXPECT_EQ(saver.pending(), 0u);
  EXPECT_EQ(traced("file").size(), 5u);
  EXPECT_NEAR(savedColour("RenderedImage.jpg").g, 210, 4);
  EXPECT_FALSE(files::exists(files::temporaryFor(path)));
  saver.finish();  // nothing pending: returns at once
}

TEST_F(ImageSaverTest, AFailedWriteIsLoggedOnTheMainThreadAndKeepsTheOldFile) {
  setLogToStderr(false);
  ImageSaver saver;
  const std::string good = files::writablePath("kept.png");
  saver.save(colour({0, 0, 255, 255}), good, ImageFormat::Png);
  saver.finish();
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::thread::id> loggedOn;
  int watch = trace::addListener([&](const trace::Event& e) {
    if (e.ev == "log") loggedOn.push_back(std::this_thread::get_id());
  });
  saver.save(colour({255, 255, 0, 255}), files::writablePath("no/such/dir/x.png"),
             ImageFormat::Png);
  saver.save(Image(), good, ImageFormat::Png);  // nothing to save: refused at once
  saver.finish();
  trace::removeListener(watch);
  setLogToStderr(true);
  auto logs = traced("log");
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("nothing to save"), std::string::npos);
  EXPECT_NE(logs[1].find("files: cannot write"), std::string::npos);
  for (auto id : loggedOn) EXPECT_EQ(id, main);
  EXPECT_EQ(saver.pending(), 0u);
  test::expectColorNear(savedColour("kept.png"), {0, 0, 255, 255}, 0);
}

TEST_F(ImageSaverTest, ASaverThatGoesAwayFinishesItsSavesFirst) {
  {
    ImageSaver saver;
    for (int n = 0; n < 3; ++n)
      saver.save(colour({200, 100, 50, 255}),
                 files::writablePath("last" + std::to_string(n) + ".png"), ImageFormat::Png);
  }
  for (int n = 0; n < 3; ++n)
    EXPECT_TRUE(files::exists(files::writablePath("last" + std::to_string(n) + ".png"))) << n;
  frame();  // the reports of a saver that is gone do nothing
  frame();
}

}  // namespace
}  // namespace vz
