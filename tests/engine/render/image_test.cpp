// Decoding by content, encoding round trips, and hostile or broken bytes.
#include "engine/render/image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/texture.h"
#include "render_fixture.h"
#include "support/picture_bombs.h"

namespace vz {
namespace {

// Checks that pictures are recognised by content, survive encoding, and are refused when broken or
// oversized. Test pictures are built in memory, encoded, sometimes damaged, then given to
// Image::decode, to Texture::createFromBytes, or to a PictureDecoder whose answers come through
// the main-thread queue. The refusal tests turn stderr logging off and, where the reason matters,
// read the log text from trace events instead. Logging and listeners outlive a single test, so
// they are put back afterwards.
Image gradient(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Red follows x, green follows y and alpha falls by 2 per column, so a swapped axis or
      // channel shows up. Both sides must be at least 2, or w - 1 or h - 1 divides by zero. At
      // width 17 the last column has red 255 and alpha 223.
      img.setPixel(
          x, y,
          {static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)), 40,
           static_cast<uint8_t>(255 - x * 2)});
    }
  }
  return img;
}

TEST(ImageFormat, IsToldByTheFirstBytes) {
  const auto png = test::encodedPicture(4, 4, {1, 2, 3, 4}, ImageFormat::Png);
  const auto jpeg = test::encodedPicture(4, 4, {1, 2, 3, 255}, ImageFormat::Jpeg);
  const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0};
  const struct {
    const uint8_t* data;
    size_t size;
    ImageFormat expected;
  } cases[] = {
      {png.data(), png.size(), ImageFormat::Png},
      {jpeg.data(), jpeg.size(), ImageFormat::Jpeg},
      {gif, sizeof gif, ImageFormat::Unknown},
      {png.data(), 4, ImageFormat::Unknown},  // too short for the PNG signature
      {nullptr, 0, ImageFormat::Unknown},
  };
  // The null entry has size zero, so detection has to look at the size before it reads a byte.
  for (const auto& c : cases) EXPECT_EQ(detectImageFormat(c.data, c.size), c.expected);
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndAlpha) {
  const Image source = gradient(17, 9);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(source.encode(ImageFormat::Png, bytes));
  Image decoded;
  ASSERT_TRUE(decoded.decode(bytes));
  ASSERT_EQ(decoded.width(), 17);
  ASSERT_EQ(decoded.height(), 9);
  // PNG is lossless, so the whole buffers are compared, including colours under partial alpha.
  EXPECT_EQ(decoded.pixels(), source.pixels());
}

TEST(ImageCodec, JpegRoundTripIsCloseAndOpaque) {
  const Image source = gradient(32, 24);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(source.encode(ImageFormat::Jpeg, bytes, 95));
  Image decoded;
  ASSERT_TRUE(decoded.decode(bytes));
  ASSERT_EQ(decoded.width(), 32);
  ASSERT_EQ(decoded.height(), 24);
  // JPEG is lossy, so every fifth pixel is compared within a tolerance instead of exactly.
  for (int y = 0; y < 24; y += 5) {
    for (int x = 0; x < 32; x += 5) {
      const Color4B a = source.pixel(x, y), b = decoded.pixel(x, y);
      EXPECT_NEAR(a.r, b.r, 12);
      EXPECT_NEAR(a.g, b.g, 12);
      EXPECT_NEAR(a.b, b.b, 12);
      // JPEG has no alpha channel: the source has alpha 195 at x = 30, yet the decoded picture
      // must say 255.
      EXPECT_EQ(b.a, 255);
    }
  }
}

TEST(ImageCodec, TextureFromBytesIgnoresTheNameAndPremultiplies) {
  // JPEG bytes under a .png name: the content decides.
  const auto jpeg = test::encodedPicture(8, 6, {200, 100, 50, 255}, ImageFormat::Jpeg);
  auto fromJpeg = Texture::createFromBytes(jpeg, "looks_like.png");
  ASSERT_TRUE(fromJpeg);
  EXPECT_EQ(fromJpeg->size(), Size(8, 6));

  const auto png = test::encodedPicture(3, 2, {200, 100, 50, 128}, ImageFormat::Png);
  auto fromPng = Texture::createFromBytes(png, "photo.jpg");
  ASSERT_TRUE(fromPng);
  // Nothing has been uploaded to GL yet, so the pixels can still be read from the texture itself.
  EXPECT_FALSE(fromPng->isUploaded());
  const Color4B p = fromPng->pendingPixels().pixel(1, 1);
  EXPECT_EQ(p.a, 128);
  // Colour is scaled by alpha: 200 * 128 / 255 is about 100, and likewise 100 becomes 50 and 50
  // becomes 25.
  EXPECT_NEAR(p.r, 100, 1);
  EXPECT_NEAR(p.g, 50, 1);
  EXPECT_NEAR(p.b, 25, 1);
}

// Rewrites the IHDR size of a PNG and fixes its checksum, so the file is
// valid up to the pixel data.
std::vector<uint8_t> withHeaderSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
  // PNG stores numbers with the high byte first, so 4097 is written as 00 00 10 01.
  auto put = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) png[at + k] = static_cast<uint8_t>(v >> (24 - 8 * k));
  };
  // The 8 signature bytes, the chunk length and the chunk type put the width at byte 16 and the
  // height at byte 20.
  put(16, w);
  put(20, h);
  // The checksum covers the 4 type bytes and 13 data bytes, so it must be computed after both
  // sizes are written. Otherwise a decoder could refuse the file for its checksum and not for its
  // size.
  put(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}

TEST(ImageCodec, BrokenOrHostileBytesFailSoft) {
  const auto png = test::encodedPicture(16, 16, {9, 9, 9, 9}, ImageFormat::Png);
  const auto jpeg = test::encodedPicture(16, 16, {9, 9, 9, 255}, ImageFormat::Jpeg);
  const std::vector<uint8_t> cases[] = {
      {},
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'},        // signature only
      std::vector<uint8_t>(png.begin(), png.begin() + 40),  // cut in the middle
      std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 30),
      withHeaderSize(png, 100000, 100000),  // would need 40 GB
      {'h', 'e', 'l', 'l', 'o'},
  };
  setLogToStderr(false);
  for (const auto& bytes : cases) {
    // Starting with a 2 x 2 picture shows that a failed decode also drops the old pixels.
    Image img(2, 2);
    EXPECT_FALSE(img.decode(bytes)) << bytes.size() << " bytes";
    EXPECT_TRUE(img.empty());
    EXPECT_EQ(Texture::createFromBytes(bytes), nullptr);
  }
  setLogToStderr(true);
}

// Limits for pictures from outside, tightened where a case needs it.
DecodeLimits outside(double seconds = kOutsidePictureLimits.maxSeconds) {
  // Works on a copy, so a tightened time limit does not carry over to the next case.
  DecodeLimits l = kOutsidePictureLimits;
  l.maxSeconds = seconds;
  return l;
}

TEST(ImageCodec, PictureBombsFromOutsideAreRefusedQuicklyAndSayWhy) {
  using testing_support::progressiveJpegBomb;
  const auto zeros = test::encodedPicture(2048, 2048, {0, 0, 0, 0}, ImageFormat::Png);
  // Each case is meant to hit one particular limit, named by its reason. The first breaks two, and
  // expecting "too large" means that size is judged before scans are counted. Pictures 4096 wide
  // get past the size check in other cases, while 4097 does not.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    DecodeLimits limits;
    const char* reason;
  } cases[] = {
      {"8192 x 8192, 1000 scans", progressiveJpegBomb(8192, 8192, 1000, 3), outside(), "too large"},
      {"1000 scans", progressiveJpegBomb(2048, 2048, 1000), outside(), "more than 100 scans"},
      {"coefficients", progressiveJpegBomb(4096, 4096, 10, 3), outside(), "more than allowed"},
      {"slow JPEG", progressiveJpegBomb(4096, 4096, 90), outside(0.01), "took longer"},
      {"wide PNG", withHeaderSize(zeros, 4097, 16), outside(), "too large"},
      {"slow PNG", zeros, outside(1e-9), "took longer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> logs;
    int listener = trace::addListener([&logs](const trace::Event& e) {
      if (e.ev == "log") logs.push_back(e.get("msg"));
    });
    setLogToStderr(false);
    auto start = std::chrono::steady_clock::now();
    Image img;
    EXPECT_FALSE(img.decode(c.bytes, c.limits));
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    setLogToStderr(true);
    // The listener holds a reference to this round's logs, so it goes before the ASSERT below can
    // leave the test.
    trace::removeListener(listener);
    EXPECT_TRUE(img.empty());
    EXPECT_LT(seconds, 1.5);  // unlimited, the first took 12 s and 640 MB
    // Exactly one line per refusal: neither silent nor repeated.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(c.reason), std::string::npos) << logs[0];
  }
  // Our own pictures may be large.
  Image own;
  // The same bytes failed above only for lack of time; without the outside limits they decode.
  EXPECT_TRUE(own.decode(zeros));
}

TEST(PictureDecoder, AnswersOnTheMainThreadWithThePictureOrNothing) {
  PictureDecoder decoder;
  const auto png = test::encodedPicture(3, 2, {200, 100, 50, 128}, ImageFormat::Png);
  std::vector<std::string> answers;
  auto record = [&answers](const char* what) {
    return [&answers, what](Ref<Texture> t) {
      answers.push_back(std::string(what) + (t ? " picture" : " nothing"));
    };
  };
  setLogToStderr(false);
  decoder.decode(png, "good.png", record("good"));
  decoder.decode({'n', 'o'}, "bad.png", record("bad"));
  decoder.decode(testing_support::progressiveJpegBomb(8192, 8192, 1000), "bomb.jpg",
                 record("bomb"));
  // The last argument returns false, so this picture gets no answer at all, but it must still
  // leave the pending count or the loop below runs to its deadline.
  decoder.decode(png, "gone.png", record("gone"), [] { return false; });
  // The deadline turns a lost answer into a failed comparison instead of a test that hangs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (decoder.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    EXPECT_LE(answers.size(), 0u + 3);  // nothing arrives outside the drain
    MainThreadQueue::drain();
  }
  setLogToStderr(true);
  // Answers come in the order asked, even though the bomb and the bad bytes fail early.
  EXPECT_EQ(answers, (std::vector<std::string>{"good picture", "bad nothing", "bomb nothing"}));

  // After shutdown nothing more is answered, not even what was posted.
  decoder.decode(png, "late.png", record("late"));
  // Shutdown comes before the drain on purpose: an answer already queued must find the decoder
  // closed and do nothing.
  decoder.shutdown();
  MainThreadQueue::drain();
  EXPECT_EQ(decoder.pending(), 0u);
  EXPECT_EQ(answers.size(), 3u);
}

TEST(ImageCodec, PremultiplyAndBackKeepsOpaqueAndClearsTransparent) {
  Image img(3, 1);
  img.setPixel(0, 0, {200, 100, 50, 255});
  img.setPixel(1, 0, {200, 100, 50, 0});
  img.setPixel(2, 0, {200, 100, 50, 128});
  img.premultiplyAlpha();
  EXPECT_EQ(img.pixel(0, 0), (Color4B{200, 100, 50, 255}));
  // With alpha 0 the colour is multiplied away, so no later step can bring it back.
  EXPECT_EQ(img.pixel(1, 0), (Color4B{0, 0, 0, 0}));
  img.unpremultiplyAlpha();
  // Rounding loses a little at half alpha: 200 becomes 100, and 100 * 255 / 128 gives about 199,
  // hence the tolerance of 2.
  const Color4B half = img.pixel(2, 0);
  EXPECT_NEAR(half.r, 200, 2);
  EXPECT_NEAR(half.g, 100, 2);
  EXPECT_NEAR(half.b, 50, 2);
}

}  // namespace
}  // namespace vz
