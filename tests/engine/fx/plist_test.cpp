/*
 * Follows effect data from file to usable values: plist::parse turns XML into a dictionary,
 * particleConfigFrom turns that into a ParticleConfig, and the embedded functions turn texture
 * text back into bytes through base64 and inflate. Each stage is fed good input as well as broken
 * or extreme input, and a refusal must come back as false. One test goes further and runs an
 * emitter on clamped values to see that its particles stay finite.
 */
#include "engine/fx/plist.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>

#include "engine/base/random.h"
#include "engine/fx/embedded_data.h"
#include "engine/fx/particle_config.h"
#include "engine/fx/particle_emitter.h"
#include "engine/platform/files.h"

namespace vz {
namespace {

const std::string kData = VZ_SOURCE_DIR "/tests/engine/fx/data/";

// Uses EXPECT because ASSERT only works in functions returning void. After a failed read or parse
// the caller therefore goes on with whatever the dictionary holds.
plist::Dict load(const std::string& name) {
  std::string xml, error;
  plist::Dict d;
  EXPECT_TRUE(files::readText(kData + name, xml)) << name;
  EXPECT_TRUE(plist::parse(xml, d, error)) << error;
  return d;
}

TEST(PlistTest, ReadsValuesOfEveryKind) {
  // The last key has no value after it; it must be left out without failing the whole file.
  const std::string xml = R"(<?xml version="1.0"?><plist version="1.0"><dict>
    <key>r</key><real>-2.5</real><key>i</key><integer>771</integer>
    <key>s</key><string>dot.png</string><key>t</key><true/><key>f</key><false/>
    <key>orphan</key></dict></plist>)";
  plist::Dict d;
  std::string error;
  ASSERT_TRUE(plist::parse(xml, d, error)) << error;
  EXPECT_EQ(plist::number(d, "r"), -2.5);
  EXPECT_EQ(plist::number(d, "i"), 771);
  EXPECT_EQ(plist::text(d, "s"), "dot.png");
  // Booleans read as the numbers 1 and 0, so switches and quantities go through the same call.
  EXPECT_EQ(plist::number(d, "t"), 1);
  EXPECT_EQ(plist::number(d, "f"), 0);
  // The third argument is what comes back when the key is absent or holds another kind of value.
  EXPECT_EQ(plist::number(d, "s", 7), 7);  // a string is not a number
  EXPECT_EQ(plist::number(d, "missing", 3), 3);
  EXPECT_EQ(d.count("orphan"), 0u);
}

TEST(PlistTest, RefusesWhatIsNoPlist) {
  struct Case {
    const char* what;
    std::string xml;
  };
  // The last two are well-formed XML, so they are refused for their structure: the root must be a
  // plist and its top value a dictionary.
  const Case cases[] = {
      {"truncated", "<plist><dict><key>maxParticles</key><real>5</real>"},
      {"empty", ""},
      {"other document", "<html><body/></html>"},
      {"array at the top", "<plist><array><real>1</real></array></plist>"},
  };
  // The dictionary and error text are new for each case, so a message left by an earlier one
  // cannot satisfy the check.
  for (const Case& c : cases) {
    plist::Dict d;
    std::string error;
    EXPECT_FALSE(plist::parse(c.xml, d, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(PlistTest, ReadsTheDesignerKeys) {
  ParticleConfig c;
  std::string error;
  ASSERT_TRUE(particleConfigFrom(load("burst_file_texture.plist"), c, error)) << error;
  EXPECT_EQ(c.maxParticles, 50);
  EXPECT_FLOAT_EQ(c.duration, 0.5f);
  // The file gives no rate that is checked here; it is derived as 50 / 0.5 = 100 per second.
  EXPECT_FLOAT_EQ(c.emissionRate, 100);  // maxParticles / lifespan
  EXPECT_EQ(c.mode, EmitterMode::Gravity);
  EXPECT_EQ(c.gravity, Vec2(0, -200));
  EXPECT_FLOAT_EQ(c.angle.base, 90);
  EXPECT_FLOAT_EQ(c.angle.var, 10);
  EXPECT_FLOAT_EQ(c.speed.var, 20);
  EXPECT_FLOAT_EQ(c.startColor.base.g, 0.6f);
  EXPECT_FLOAT_EQ(c.endSize.base, 4);
  EXPECT_EQ(c.positionVariance, Vec2(5, 0));
  // The GL numbers are kept as written: 770 is SRC_ALPHA and 771 ONE_MINUS_SRC_ALPHA. Adapting
  // them to premultiplied textures comes later, in ParticleSystem.
  EXPECT_EQ(c.blendSrc, 770u);
  EXPECT_EQ(c.blendDst, 771u);
  EXPECT_EQ(c.textureFileName, "dot.png");
  EXPECT_TRUE(c.textureImageData.empty());
  EXPECT_EQ(c.positionType, ParticlePositionType::Free);

  // The same config is filled again, so the values of the first file must be replaced, such as the
  // 0.5 s duration by kForever.
  ASSERT_TRUE(particleConfigFrom(load("orbit_radius.plist"), c, error)) << error;
  EXPECT_EQ(c.mode, EmitterMode::Radius);
  EXPECT_FLOAT_EQ(c.startRadius.base, 100);
  EXPECT_FLOAT_EQ(c.endRadius.base, 0);
  EXPECT_EQ(c.duration, kForever);
}

TEST(PlistTest, RefusesAnUnknownEmitterType) {
  plist::Dict d = load("burst_file_texture.plist");
  // Changes one value of a good file, so nothing else can be the reason for the refusal.
  d["emitterType"].number = 7;
  ParticleConfig c;
  std::string error;
  EXPECT_FALSE(particleConfigFrom(d, c, error));
  EXPECT_NE(error.find("emitterType"), std::string::npos);
}

TEST(PlistTest, CapsTheParticleCount) {
  plist::Dict d = load("burst_file_texture.plist");
  // 1e12 does not fit a 32-bit int, so the limit has to apply while the value is still a double.
  d["maxParticles"].number = 1e12;
  ParticleConfig c;
  std::string error;
  ASSERT_TRUE(particleConfigFrom(d, c, error));
  EXPECT_EQ(c.maxParticles, kMostParticles);
}

TEST(PlistTest, AbsurdNumbersAreClampedOrTakeTheirDefaultsAndTheEffectRunsFinite) {
  ParticleConfig c;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(particleConfigFrom(load("absurd_numbers.plist"), c, error, &warnings)) << error;
  EXPECT_EQ(c.maxParticles, kMostParticles);
  EXPECT_EQ(c.duration, 0);  // 1e400 is no number
  // Limits differ by kind of field: 1e4 for life, 1e6 for speed, 1e5 for sizes and positions. The
  // sign survives, as the start size of -1e5 shows.
  EXPECT_EQ(c.life.base, 1e4f);
  EXPECT_EQ(c.speed.base, 1e6f);
  EXPECT_EQ(c.gravity.y, 0);
  EXPECT_EQ(c.angle.base, 0);
  EXPECT_EQ(c.startSize.base, -1e5f);
  EXPECT_EQ(c.sourcePosition.x, 1e5f);
  EXPECT_EQ(c.startColor.base.r, 1);
  EXPECT_EQ(c.endColor.base.a, 0);
  // Compared with a default-constructed config, so the check still holds if the defaults change.
  EXPECT_EQ(c.blendSrc, ParticleConfig{}.blendSrc);
  EXPECT_EQ(c.blendDst, ParticleConfig{}.blendDst);
  EXPECT_EQ(c.positionType, ParticlePositionType::Free);
  EXPECT_TRUE(c.yFlipped);
  EXPECT_GE(warnings.size(), 15u);

  // A long life of the wildest motion stays finite (and, in the sanitizer
  // build, free of undefined conversions).
  c.duration = kForever;
  ParticleEmitter emitter(c);
  Random random(3);
  // 120 steps of 0.5 s make 60 s, long enough for extreme speeds to add up.
  for (int frame = 0; frame < 120; ++frame) emitter.update(0.5f, {}, random);
  // Without particles the loop below would pass having checked nothing.
  ASSERT_GT(emitter.count(), 0u);
  for (const Particle& p : emitter.particles()) {
    ASSERT_TRUE(std::isfinite(p.pos.x) && std::isfinite(p.pos.y));
    ASSERT_TRUE(std::isfinite(p.size) && std::isfinite(p.rotation));
  }
}

TEST(PlistTest, EmitterTypesThatAreNoKindAreRefused) {
  // Converting NaN, infinity or a number out of range to an integer is undefined in C++, so the
  // type must be judged as a double.
  for (double type : {7.0, -1.0, 1e10, 2.0, std::nan(""), HUGE_VAL}) {
    plist::Dict d = load("burst_file_texture.plist");
    d["emitterType"].number = type;
    ParticleConfig c;
    std::string error;
    EXPECT_FALSE(particleConfigFrom(d, c, error)) << type;
    EXPECT_NE(error.find("emitterType"), std::string::npos);
  }
}

TEST(EmbeddedDataTest, APictureThatInflatesPastTheCapIsRefusedBeforeItIsHeld) {
  // 64 MiB of zeros in a few hundred kilobytes of gzip.
  z_stream zs{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer. Level 1 is the
  // fastest and is enough for zeros.
  ASSERT_EQ(deflateInit2(&zs, 1, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<uint8_t> zeros(1 << 20), gz(1 << 20);
  size_t used = 0;
  // The same 1 MiB block is fed 64 times, so the full 64 MiB is never held while compressing.
  for (int mib = 0; mib < 64; ++mib) {
    zs.next_in = zeros.data();
    zs.avail_in = static_cast<uInt>(zeros.size());
    int flush = mib == 63 ? Z_FINISH : Z_NO_FLUSH;
    do {
      // Growing may move the buffer, so the output pointer is set again from `used` on every
      // round.
      if (gz.size() - used < 4096) gz.resize(gz.size() * 2);
      zs.next_out = gz.data() + used;
      zs.avail_out = static_cast<uInt>(gz.size() - used);
      // Repeats until the block is consumed. For the last block it goes on until deflate leaves
      // output space unused, which means the end of the stream is written.
      deflate(&zs, flush);
      used = gz.size() - zs.avail_out;
    } while (zs.avail_in > 0 || (flush == Z_FINISH && zs.avail_out == 0));
  }
  deflateEnd(&zs);
  gz.resize(used);
  ASSERT_LT(gz.size(), 512u * 1024);

  std::vector<uint8_t> out;
  EXPECT_FALSE(embedded::inflate(gz, out));
  // Capacity and not size is checked: a vector that was filled and then cleared would still hold
  // its memory.
  EXPECT_EQ(out.capacity(), 0u);
  std::vector<uint8_t> small;
  // The cap equals the inflated size exactly, so reaching it is allowed and only going past it is
  // refused.
  EXPECT_TRUE(embedded::inflate(gz, small, 64u << 20));  // under a cap it fits, it inflates
  EXPECT_EQ(small.size(), 64u << 20);
}

TEST(EmbeddedDataTest, DecodesBase64OfGzippedPng) {
  ParticleConfig c;
  std::string error;
  ASSERT_TRUE(particleConfigFrom(load("burst_embedded_texture.plist"), c, error));
  std::vector<uint8_t> png;
  ASSERT_TRUE(embedded::decodeTextureData(c.textureImageData, png, error)) << error;
  ASSERT_GE(png.size(), 8u);
  // Bytes 1 to 3 of the eight-byte PNG signature spell "PNG".
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[2], 'N');
  EXPECT_EQ(png[3], 'G');
}

TEST(EmbeddedDataTest, Base64Cases) {
  struct Case {
    const char* text;
    bool ok;
    std::string bytes;
  };
  // Line breaks are skipped and missing padding is accepted: "TWF" carries 18 bits, enough for two
  // bytes. A lone "T" has 6 bits, less than one byte, and nothing may follow the padding.
  const Case cases[] = {
      {"", true, ""},      {"TWFu", true, "Man"},     {"TWE=", true, "Ma"},
      {"TQ==", true, "M"}, {"TW\nFu\n", true, "Man"}, {"TWF", true, "Ma"},
      {"T", false, ""},    {"TW*u", false, ""},       {"TQ==TQ==", false, ""},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    EXPECT_EQ(embedded::base64Decode(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes) << c.text;
    }
  }
}

TEST(EmbeddedDataTest, ZlibPlainAndDamagedData) {
  const std::string text = "particles particles particles";
  std::vector<uint8_t> zipped(compressBound(text.size()));
  // Goes in as the room available and comes back as the length written, which the resize below
  // trims to.
  uLongf size = zipped.size();
  ASSERT_EQ(
      compress(zipped.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size()),
      Z_OK);
  zipped.resize(size);
  std::vector<uint8_t> out;
  // Plain zlib data goes through the same function that takes gzip above.
  ASSERT_TRUE(embedded::inflate(zipped, out));
  EXPECT_EQ(std::string(out.begin(), out.end()), text);

  std::vector<uint8_t> cut(zipped.begin(), zipped.begin() + zipped.size() / 2);
  // Half a stream never reaches its end marker, so it counts as a failure even though some text
  // could be recovered.
  EXPECT_FALSE(embedded::inflate(cut, out));

  // Bytes that are not compressed are taken as they are.
  std::string error;
  ASSERT_TRUE(embedded::decodeTextureData("TWFu", out, error));
  EXPECT_EQ(std::string(out.begin(), out.end()), "Man");
  // This already fails at the base64 step, so the rule for uncompressed bytes does not apply.
  EXPECT_FALSE(embedded::decodeTextureData("!!!", out, error));
}

}  // namespace
}  // namespace vz
