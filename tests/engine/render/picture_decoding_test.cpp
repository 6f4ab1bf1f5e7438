// Pictures decoded off the main thread: sized from their header at once,
// their pixels there when asked for, a picture whose pixel data is broken
// still a visible, logged placeholder; and the header reader on its own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/render/image_size.h"
#include "engine/render/picture_decoder.h"
#include "engine/scene/sprite.h"
#include "render_fixture.h"
#include "support/picture_bombs.h"

namespace vz {
namespace {

// Checks that a picture's size is known from its header while its pixels may arrive later. The
// sprite tests write files into the scratch directory, create sprites through the texture cache,
// and then ask for pixels, which must be complete or replaced by a placeholder. The other tests go
// one level down: readImageSize on raw bytes, and PictureDecoder::start, whose handle gives up the
// image or a reason through take.
class PictureDecoding : public test::RenderLogicTest {};

TEST_F(PictureDecoding, ManyPicturesAreSizedAtOnceAndHaveTheirPixelsWhenAsked) {
  std::vector<Ref<Sprite>> sprites;
  for (int i = 0; i < 40; ++i) {
    writePicture("p" + std::to_string(i) + ".png", 20 + i, 10 + i,
                 {static_cast<uint8_t>(i * 5), 100, 200, 128});
  }
  writePicture("photo.jpg", 64, 48, {90, 90, 90, 255}, ImageFormat::Jpeg);
  // All sprites are created before any pixels are asked for, so many decodes can be outstanding at
  // once.
  for (int i = 0; i < 40; ++i) sprites.push_back(Sprite::create("p" + std::to_string(i) + ".png"));
  auto photo = Sprite::create("photo.jpg");
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const Texture& t = *sprites[i]->texture();
    EXPECT_EQ(sprites[i]->contentSize(), Size(20.0f + i, 10.0f + i));
    EXPECT_FALSE(t.isPlaceholder());
    // Pixel (3, 3) lies inside even the smallest picture, 20 x 10.
    const Color4B p = t.pendingPixels().pixel(3, 3);  // premultiplied
    EXPECT_EQ(p.a, 128);
    // Half alpha halves the colour: for i = 39, 195 * 128 / 255 is about 98 and the integer
    // division here gives 97, within the tolerance.
    EXPECT_NEAR(p.r, i * 5 / 2, 1);
    EXPECT_NEAR(p.b, 100, 1);
  }
  EXPECT_EQ(photo->contentSize(), Size(64, 48));
  EXPECT_NEAR(photo->texture()->pendingPixels().pixel(5, 5).g, 90, 3);
}

TEST_F(PictureDecoding, APictureWhosePixelsDoNotDecodeIsAPlaceholderOfItsSizeReportedOnce) {
  // A valid header, then the pixel data cut off.
  auto bytes = test::encodedPicture(40, 30, {1, 2, 3, 255}, ImageFormat::Png);
  // The signature and header chunk take the first 33 bytes, so 60 keeps the size readable and
  // breaks off later.
  bytes.resize(60);
  files::writeFileAtomic((dir_ / "cut.png").string(), bytes);
  std::vector<std::string> missing, logged;
  const int listener = trace::addListener([&](const trace::Event& e) {
    if (e.ev == "missing_asset") missing.push_back(e.get("name"));
    if (e.ev == "log") logged.push_back(e.get("msg"));
  });
  setLogToStderr(false);
  auto first = Sprite::create("cut.png");
  EXPECT_EQ(first->contentSize(), Size(40, 30));
  EXPECT_TRUE(first->texture()->isPlaceholder());
  // Emptying the cache makes the second sprite load the file afresh instead of sharing the first
  // texture.
  TextureCache::shared().removeAllTextures();
  auto second = Sprite::create("cut.png");
  EXPECT_TRUE(second->texture()->isPlaceholder());
  setLogToStderr(true);
  trace::removeListener(listener);

  // Two loads failed, but the missing asset is reported once per name, not once per load.
  EXPECT_EQ(missing, std::vector<std::string>{"cut.png"});
  // The first sprite still holds its texture although the cache let go of it. The placeholder has
  // the size from the header and a magenta and white pattern.
  const Image& shown = first->texture()->pendingPixels();
  ASSERT_EQ(shown.width(), 40);
  EXPECT_EQ(shown.pixel(2, 2), (Color4B{255, 0, 255, 255}));
  EXPECT_EQ(shown.pixel(10, 2), (Color4B{255, 255, 255, 255}));
  // The decoder's own reason is logged too, on this thread.
  int reasons = 0;
  // Each comparison adds 1 or 0. Both loads tried to decode, so the decoder's reason appears
  // twice, unlike the report above.
  for (const auto& line : logged) reasons += line.find("bad PNG") != std::string::npos;
  EXPECT_EQ(reasons, 2);
}

TEST(ImageSize, ReadsTheHeaderOfEitherFormatAndRefusesTheRest) {
  const auto png = test::encodedPicture(33, 17, {}, ImageFormat::Png);
  const auto jpeg = test::encodedPicture(35, 19, {9, 9, 9, 255}, ImageFormat::Jpeg);
  // A JPEG with a comment and padding bytes before its frame header.
  std::vector<uint8_t> commented = {0xff, 0xd8, 0xff, 0xfe, 0x00, 0x05, 'h', 'i', '!', 0xff, 0xff};
  // The comment's length of 5 counts its own two bytes and the three letters. Copying starts at
  // byte 2 so that the start marker is not repeated, and the two ff bytes become padding before
  // the next marker.
  commented.insert(commented.end(), jpeg.begin() + 2, jpeg.end());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool ok;
    int w, h;
  } cases[] = {
      {"png", png, true, 33, 17},
      {"jpeg", jpeg, true, 35, 19},
      {"jpeg with a comment", commented, true, 35, 19},
      {"png cut in its header", {png.begin(), png.begin() + 20}, false, 0, 0},
      {"jpeg cut before its frame", {jpeg.begin(), jpeg.begin() + 30}, false, 0, 0},
      {"neither",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
       false,
       0,
       0},
      {"nothing", {}, false, 0, 0},
  };
  std::vector<uint8_t> huge = png;
  // This is the top byte of the width, turning 33 into 2130706465. That still fits a signed 32-bit
  // int, so checking for a negative width would not catch it.
  huge[16] = 0x7f;  // a width of about two billion
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int w = 0, h = 0;
    ASSERT_EQ(readImageSize(c.bytes.data(), c.bytes.size(), w, h), c.ok);
    // On refusal only the return value is checked; w and h carry no promise here.
    if (c.ok) {
      EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h));
    }
  }
  int w = 0, h = 0;
  EXPECT_FALSE(readImageSize(huge.data(), huge.size(), w, h));
}

TEST(PictureDecoder, StartedPicturesDecodeSideBySideAndAreStillThereAfterShutdown) {
  PictureDecoder decoder(3);
  std::vector<std::shared_ptr<PendingPicture>> started;
  // Every picture has its own size and blue value, so a result handed to the wrong handle is
  // noticed.
  for (int i = 0; i < 30; ++i) {
    started.push_back(decoder.start(test::encodedPicture(
        8 + i, 4 + i, {200, 100, static_cast<uint8_t>(i), 255}, ImageFormat::Png)));
  }
  auto notAPicture = decoder.start({'n', 'o'});
  // This start takes the outside limits; the others do without them.
  auto bomb =
      decoder.start(testing_support::progressiveJpegBomb(8192, 8192, 1000), kOutsidePictureLimits);
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    Image image;
    std::string whyNot;
    // Taking right after starting has to work whether or not the decode is done. The reason is
    // printed if it fails.
    ASSERT_TRUE(started[i]->take(image, whyNot)) << whyNot;
    EXPECT_EQ(std::make_pair(image.width(), image.height()), std::make_pair(8 + i, 4 + i));
    // The fill is opaque, so the colours are the same with or without premultiplying and can be
    // compared exactly.
    EXPECT_EQ(image.pixel(1, 1), (Color4B{200, 100, static_cast<uint8_t>(i), 255}));
  }
  struct Refused {
    const char* what;
    std::shared_ptr<PendingPicture> picture;
    const char* reason;
  } refused[] = {{"not a picture", notAPicture, "neither PNG nor JPEG"},
                 {"bomb", bomb, "too large"}};
  for (auto& r : refused) {
    SCOPED_TRACE(r.what);
    Image image;
    std::string whyNot;
    // The failure comes out of take and not out of start, with an empty image and the reason as
    // text.
    EXPECT_FALSE(r.picture->take(image, whyNot));
    EXPECT_TRUE(image.empty());
    EXPECT_NE(whyNot.find(r.reason), std::string::npos) << whyNot;
  }

  // Shut down, a picture is decoded where it is taken, not lost or waited
  // for for ever.
  decoder.shutdown();
  auto late = decoder.start(test::encodedPicture(5, 6, {1, 2, 3, 255}, ImageFormat::Png));
  Image image;
  std::string whyNot;
  ASSERT_TRUE(late->take(image, whyNot)) << whyNot;
  EXPECT_EQ(image.width(), 5);
}

}  // namespace
}  // namespace vz
