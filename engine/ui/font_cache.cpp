/*
 * Looks fonts up by file name and pixel size in one shared map, opening each on its first request
 * and starting SDL_ttf only once a font file has been found.
 */
#include "engine/ui/font_cache.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"

namespace vz::fonts {
namespace {

struct Cache {
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  std::set<std::string> reported;
  ~Cache() { clear(); }
  // Fonts are closed before TTF_Quit, and pointers handed out earlier become invalid. The reported
  // names stay, so a missing font is not reported again after closeAll.
  void clear() {
    for (auto& [key, font] : open)
      if (font) TTF_CloseFont(font);
    open.clear();
    if (TTF_WasInit()) TTF_Quit();
  }
};

Cache& cache() {
  static Cache c;
  return c;
}

void reportOnce(const std::string& fontFile, const char* why) {
  // Keyed by name alone: a missing file asked for at sizes 12 and 24 is reported once.
  if (!cache().reported.insert(fontFile).second) return;
  log("label: font \"%s\" %s", fontFile.c_str(), why);
  trace::emit("missing_asset", {{"name", fontFile}});
}

}  // namespace

TTF_Font* get(const std::string& fontFile, int pixelSize) {
  auto key = std::make_pair(fontFile, pixelSize);
  auto it = cache().open.find(key);
  if (it != cache().open.end()) return it->second;
  TTF_Font* font = nullptr;
  std::string path = files::fullPathFor(fontFile);
  if (path.empty()) {
    reportOnce(fontFile, "not found");
  } else if (!TTF_WasInit() && TTF_Init() != 0) {
    log("label: cannot start the font renderer: %s", TTF_GetError());
    // Nothing is stored in the map here, so the next request tries to start SDL_ttf again.
    return nullptr;
  } else if (!(font = TTF_OpenFont(path.c_str(), pixelSize))) {
    reportOnce(fontFile, "is not a font");
  }
  // Missing fonts are remembered too, so the file system is asked once.
  cache().open[key] = font;
  return font;
}

void closeAll() { cache().clear(); }

}  // namespace vz::fonts
