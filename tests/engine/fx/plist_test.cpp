#include "engine/fx/plist.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/fx/embedded_data.h"
#include "engine/fx/particle_config.h"
#include "engine/platform/files.h"

namespace vz {
namespace {

const std::string kData = VZ_SOURCE_DIR "/tests/engine/fx/data/";

plist::Dict load(const std::string& name) {
  std::string xml, error;
  plist::Dict d;
  EXPECT_TRUE(files::readText(kData + name, xml)) << name;
  EXPECT_TRUE(plist::parse(xml, d, error)) << error;
  return d;
}

TEST(PlistTest, ReadsValuesOfEveryKind) {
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
  EXPECT_EQ(plist::number(d, "t"), 1);
  EXPECT_EQ(plist::number(d, "f"), 0);
  EXPECT_EQ(plist::number(d, "s", 7), 7);  // a string is not a number
  EXPECT_EQ(plist::number(d, "missing", 3), 3);
  EXPECT_EQ(d.count("orphan"), 0u);
}

TEST(PlistTest, RefusesWhatIsNoPlist) {
  struct Case {
    const char* what;
    std::string xml;
  };
  const Case cases[] = {
      {"truncated", "<plist><dict><key>maxParticles</key><real>5</real>"},
      {"empty", ""},
      {"other document", "<html><body/></html>"},
      {"array at the top", "<plist><array><real>1</real></array></plist>"},
  };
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
  EXPECT_FLOAT_EQ(c.emissionRate, 100);  // maxParticles / lifespan
  EXPECT_EQ(c.mode, EmitterMode::Gravity);
  EXPECT_EQ(c.gravity, Vec2(0, -200));
  EXPECT_FLOAT_EQ(c.angle.base, 90);
  EXPECT_FLOAT_EQ(c.angle.var, 10);
  EXPECT_FLOAT_EQ(c.speed.var, 20);
  EXPECT_FLOAT_EQ(c.startColor.base.g, 0.6f);
  EXPECT_FLOAT_EQ(c.endSize.base, 4);
  EXPECT_EQ(c.positionVariance, Vec2(5, 0));
  EXPECT_EQ(c.blendSrc, 770u);
  EXPECT_EQ(c.blendDst, 771u);
  EXPECT_EQ(c.textureFileName, "dot.png");
  EXPECT_TRUE(c.textureImageData.empty());
  EXPECT_EQ(c.positionType, ParticlePositionType::Free);

  ASSERT_TRUE(particleConfigFrom(load("orbit_radius.plist"), c, error)) << error;
  EXPECT_EQ(c.mode, EmitterMode::Radius);
  EXPECT_FLOAT_EQ(c.startRadius.base, 100);
  EXPECT_FLOAT_EQ(c.endRadius.base, 0);
  EXPECT_EQ(c.duration, kForever);
}

TEST(PlistTest, RefusesAnUnknownEmitterType) {
  plist::Dict d = load("burst_file_texture.plist");
  d["emitterType"].number = 7;
  ParticleConfig c;
  std::string error;
  EXPECT_FALSE(particleConfigFrom(d, c, error));
  EXPECT_NE(error.find("emitterType"), std::string::npos);
}

TEST(PlistTest, CapsTheParticleCount) {
  plist::Dict d = load("burst_file_texture.plist");
  d["maxParticles"].number = 1e12;
  ParticleConfig c;
  std::string error;
  ASSERT_TRUE(particleConfigFrom(d, c, error));
  EXPECT_EQ(c.maxParticles, kMostParticles);
}

TEST(EmbeddedDataTest, DecodesBase64OfGzippedPng) {
  ParticleConfig c;
  std::string error;
  ASSERT_TRUE(particleConfigFrom(load("burst_embedded_texture.plist"), c, error));
  std::vector<uint8_t> png;
  ASSERT_TRUE(embedded::decodeTextureData(c.textureImageData, png, error)) << error;
  ASSERT_GE(png.size(), 8u);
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
  uLongf size = zipped.size();
  ASSERT_EQ(
      compress(zipped.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size()),
      Z_OK);
  zipped.resize(size);
  std::vector<uint8_t> out;
  ASSERT_TRUE(embedded::inflate(zipped, out));
  EXPECT_EQ(std::string(out.begin(), out.end()), text);

  std::vector<uint8_t> cut(zipped.begin(), zipped.begin() + zipped.size() / 2);
  EXPECT_FALSE(embedded::inflate(cut, out));

  // Bytes that are not compressed are taken as they are.
  std::string error;
  ASSERT_TRUE(embedded::decodeTextureData("TWFu", out, error));
  EXPECT_EQ(std::string(out.begin(), out.end()), "Man");
  EXPECT_FALSE(embedded::decodeTextureData("!!!", out, error));
}

}  // namespace
}  // namespace vz
