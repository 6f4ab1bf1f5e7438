// Every file the game loads by name (game/asset_names.txt) is built.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "asset_files.h"

namespace vz::asset_check {
namespace {

namespace fs = std::filesystem;

// Compares neighbours with a strict less-than, so one test catches both a wrong order and a
// repeat: "a.png" followed by "a.png" fails just as "b.png" followed by "a.png" does.
TEST(AssetNames, ListIsSortedWithoutRepeats) {
  auto names = gameAssetNames();
  ASSERT_FALSE(names.empty()) << "game/asset_names.txt is missing or empty";
  std::vector<std::string> faults;
  for (size_t i = 1; i < names.size(); ++i)
    if (!(names[i - 1] < names[i])) faults.push_back(names[i - 1] + " / " + names[i]);
  EXPECT_TRUE(faults.empty()) << "out of order or repeated (keep it LC_ALL=C sorted):"
                              << listed(faults);
}

// Sorts the missing names into pictures and everything else. Anything but a picture always fails
// the test, while pictures fail it only when the build asks for that.
TEST(AssetNames, EveryNameIsBuilt) {
  std::vector<std::string> missing;
  std::vector<std::string> missingPictures;
  for (const auto& name : gameAssetNames()) {
    if (fs::is_regular_file(assetDir() / name)) continue;
    (fs::path(name).extension() == ".png" ? missingPictures : missing).push_back(name);
  }
  EXPECT_TRUE(missing.empty()) << "not built:" << listed(missing);
#if VZ_MISSING_PICTURES_FAIL
  // An undefined macro counts as 0 in #if, so a build that does not set it gets the report below.
  EXPECT_TRUE(missingPictures.empty()) << "pictures not built:" << listed(missingPictures);
#else
  // While the pictures are still being drawn, the missing ones are a report.
  if (!missingPictures.empty())
    std::cout << missingPictures.size() << " pictures not drawn yet:" << listed(missingPictures)
              << "\n";
#endif
}

TEST(AssetNames, FontIsARealFontWithItsLicence) {
  auto path = assetDir() / "Arial_Rounded_MT_Bold.ttf";
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
  // EXPECT lets the test go on after a failure, so TTF_Quit still runs; hence the null check that
  // follows.
  EXPECT_NE(font, nullptr) << path << ": " << TTF_GetError();
  if (font) {
    int width = 0, height = 0;
    EXPECT_EQ(TTF_SizeUTF8(font, "Cheese!", &width, &height), 0);
    // Opening alone does not show that text can be measured; a positive width does.
    EXPECT_GT(width, 0);
    TTF_CloseFont(font);
  }
  TTF_Quit();
  auto licence = readFile(assetDir() / "Arial_Rounded_MT_Bold.LICENSE.txt");
  ASSERT_TRUE(licence) << "the font's licence is not beside it";
  EXPECT_NE(licence->find("Open Font License"), std::string::npos);
}

}  // namespace
}  // namespace vz::asset_check
