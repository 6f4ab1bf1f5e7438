// Plays SDL's Android activity for the library on the desktop: loads it (it
// is linked in), runs its SDL_main on a thread of its own as the activity
// does, and from this thread sends what a device would: the app leaving and
// coming back, the back key, then the quit of a closing activity. Watches
// the game through its trace and fails loudly if it does not answer.
//   device_standin FILES_DIR      (run in the asset folder: the "package")
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/trace.h"

extern "C" int SDL_main(int argc, char* argv[]);

namespace {

using namespace std::chrono_literals;

std::mutex mutex;
std::condition_variable changed;
std::vector<std::string> seen;  // "scene NAME", "music OP", "host CALL"
int missingAssets = 0;

void watch(const vz::trace::Event& e) {
  std::string line;
  if (e.ev == "scene") line = "scene " + e.get("name");
  // The music comes back resumed, or from its start when the player reports
  // paused music as not playing: either way it plays again.
  if (e.ev == "music") line = "music " + (e.get("op") == "resume" ? "play" : e.get("op"));
  if (e.ev == "host") line = "host " + e.get("call");
  if (e.ev == "missing_asset") ++missingAssets;
  if (line.empty()) return;
  std::lock_guard lock(mutex);
  seen.push_back(line);
  changed.notify_all();
}

// Waits until a watched event contains `text`, after `from` events; a
// wait that runs out is reported unless it was only a look.
bool waitFor(const std::string& text, size_t& from, std::chrono::milliseconds patience = 60s) {
  std::unique_lock lock(mutex);
  bool found = changed.wait_for(lock, patience, [&] {
    for (size_t i = from; i < seen.size(); ++i) {
      if (seen[i].find(text) != std::string::npos) {
        from = i + 1;
        return true;
      }
    }
    return false;
  });
  if (!found && patience >= 60s) std::printf("FAILED: no '%s' from the game\n", text.c_str());
  return found;
}

void push(Uint32 type, SDL_Keycode key = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: device_standin FILES_DIR\n");
    return 2;
  }
  vz::trace::addListener(watch);
  std::string files = argv[1];
  std::filesystem::remove_all(files);  // a fresh install: nothing stored yet
  std::vector<std::string> args = {"SDL_main", "--files", files};
  std::vector<char*> argvMain;
  for (auto& a : args) argvMain.push_back(a.data());
  argvMain.push_back(nullptr);
  int rc = -1;
  std::thread sdlThread([&] { rc = SDL_main(static_cast<int>(args.size()), argvMain.data()); });

  // The title's music starts as the title screen is built, before it runs.
  size_t at = 0, scenes = 0;
  bool ok = waitFor("music play", at) && waitFor("scene Splash", scenes);
  if (ok) {
    // The activity pauses: SDL reports the app leaving.
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    ok = waitFor("music pause", at);
  }
  if (ok) {
    std::this_thread::sleep_for(300ms);
    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    ok = waitFor("music play", at);
  }
  if (ok) {
    // The title's back key asks the host whether an advertisement is ready
    // before its exit question; it takes the key once the loading is over.
    size_t hostCalls = 0;
    ok = false;
    for (int tries = 0; tries < 120 && !ok; ++tries) {
      push(SDL_KEYDOWN, SDLK_AC_BACK);
      push(SDL_KEYUP, SDLK_AC_BACK);
      ok = waitFor("host isAvailAd", hostCalls, 500ms);
    }
    if (!ok) std::printf("FAILED: the back key was not heard\n");
  }
  push(SDL_QUIT);  // the activity is closing
  sdlThread.join();

  if (rc != 0) std::printf("FAILED: SDL_main returned %d\n", rc);
  if (missingAssets > 0) std::printf("FAILED: %d assets missing\n", missingAssets);
  if (!std::filesystem::exists(files + "/settings.json"))
    std::printf("FAILED: no settings.json in the files folder\n");
  ok = ok && rc == 0 && missingAssets == 0 && std::filesystem::exists(files + "/settings.json");
  std::printf(ok ? "device entry test passed\n" : "device entry test FAILED\n");
  return ok ? 0 : 1;
}
