// The title screen online against a loopback promotion service: sample
// documents of a poster, a list of 16 games and a featured game, pictures
// taken from the built assets, and helpers that run frames until the
// answers are in.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/platform/files.h"
#include "engine/render/picture_decoder.h"
#include "game/promo/promo_service.h"
#include "support/game_fixture.h"
#include "tests/game/promo/promo_test_server.h"

namespace promo_test {

class PromoFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs frames until `done` holds, at most `maxSeconds` of game time and
  // 20 s of real time (a loaded machine running the sanitizer build may need
  // more than a few); false if it never did.
  bool runUntil(const std::function<bool()>& done, double maxSeconds = 5);
  // Runs frames until no HTTP answer and no picture decode is outstanding.
  bool settle(double maxSeconds = 5);

  // A picture path on the server answering the bytes of a built asset.
  std::string picture(const std::string& path, const std::string& asset = "web_icon.png");
  // A poster document: `turn`'s array with these (portrait address, link).
  static std::string posterDocument(
      int turn, const std::vector<std::pair<std::string, std::string>>& posters);
  // A list of `count` games "Game i" with icon addresses "/icon/i.png".
  std::string listDocument(int count);
  void serveIcons(int count);

  static std::vector<uint8_t> assetBytes(const std::string& asset);

  PromoTestServer server;
};

inline void PromoFixture::SetUp() {
  GameFixture::SetUp();
  promo::setBaseUrl(server.base());
  host.online = true;
  server.answer(kPosterPath, posterDocument(1, {{picture("/poster/1.png", "web_posterPortrait.png"),
                                                 "market://details?id=poster.one"}}));
  server.answer(kListPath, listDocument(16));
  serveIcons(16);
  server.answer(kFeaturedPath, R"({"singlegame":[{"icon":")" + picture("/featured.png") +
                                   R"(","ituneslink":"market://details?id=featured"}]})");
}

inline void PromoFixture::TearDown() {
  server.release();
  settle(2);
  promo::setBaseUrl("");
  GameFixture::TearDown();
}

inline bool PromoFixture::runUntil(const std::function<bool()>& done, double maxSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (double t = 0; t < maxSeconds; t += 1.0 / 60) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    frames(1);
    // Let the transfer and decoding threads work between frames.
    if (vz::net::HttpClient::shared().inFlight() > 0 || vz::PictureDecoder::shared().pending() > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

inline bool PromoFixture::settle(double maxSeconds) {
  return runUntil(
      [] {
        return vz::net::HttpClient::shared().inFlight() == 0 &&
               vz::PictureDecoder::shared().pending() == 0;
      },
      maxSeconds);
}

inline std::vector<uint8_t> PromoFixture::assetBytes(const std::string& asset) {
  std::vector<uint8_t> bytes;
  vz::files::readFile(std::string(VZ_TEST_ASSET_DIR) + "/" + asset, bytes);
  return bytes;
}

inline std::string PromoFixture::picture(const std::string& path, const std::string& asset) {
  auto bytes = assetBytes(asset);
  server.answer(path, std::string(bytes.begin(), bytes.end()));
  return server.url(path);
}

inline std::string PromoFixture::posterDocument(
    int turn, const std::vector<std::pair<std::string, std::string>>& posters) {
  std::string array;
  for (const auto& [address, link] : posters)
    array += std::string(array.empty() ? "" : ",") + R"({"bannerportrait":")" + address +
             R"(","bannerlandscape":")" + address + R"(","ituneslink":")" + link + R"("})";
  return R"({"banner)" + std::to_string(turn) + R"(":[)" + array + "]}";
}

inline std::string PromoFixture::listDocument(int count) {
  std::string array;
  for (int i = 0; i < count; ++i)
    array += std::string(i ? "," : "") + R"({"icon":")" +
             server.url("/icon/" + std::to_string(i) + ".png") +
             R"(","ituneslink":"market://details?id=game)" + std::to_string(i) +
             R"(","appname":"Game )" + std::to_string(i) + R"("})";
  return R"({"moregame":[)" + array + "]}";
}

inline void PromoFixture::serveIcons(int count) {
  for (int i = 0; i < count; ++i) picture("/icon/" + std::to_string(i) + ".png");
}

}  // namespace promo_test
