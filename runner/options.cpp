/*
 * Turns command line words into an Options and prints the usage, both from one static table of
 * flags. Parsing goes left to right: it finds the row for a name, settles whether a value is due,
 * and hands that value to the row's apply function, which checks and stores it. An empty string
 * from apply means accepted, while other text is the reason for refusal and ends the parse. Values
 * are stored as they are read, so a later flag replaces an earlier one for the same field, except
 * where a field is a list.
 */
#include "runner/options.h"

#include <functional>

#include "runner/device_presets.h"
#include "runner/parse_number.h"

namespace vz::runner {
namespace {

// Applies a flag's value to the options; returns "" or what is wrong with it.
using Apply = std::function<std::string(Options&, const std::string& value)>;

// A null value marks a switch: the parser refuses an inline value for it, leaves the next word
// alone and calls apply with an empty string.
struct Flag {
  const char* name;
  const char* value;  // what the value is, for the usage; null = no value
  const char* help;
  Apply apply;
};

constexpr int kMaxWindowSide = 16384;
constexpr size_t kUsageColumn = 24;  // where the help text of each flag starts
constexpr uint64_t kLevels = 5;

// Both sides are compared with the limit while still 64 bits wide, so a huge number is refused
// before the narrowing to int. A square such as 800x800 passes, since only W greater than H is
// turned away.
std::string applySize(Options& o, const std::string& v) {
  size_t x = v.find('x');
  uint64_t w = 0, h = 0;
  if (x == std::string::npos || !parseUint64(std::string_view(v).substr(0, x), w) ||
      !parseUint64(std::string_view(v).substr(x + 1), h) || w == 0 || h == 0 ||
      w > kMaxWindowSide || h > kMaxWindowSide)
    return "expected WxH, e.g. 768x1024";
  // The game is played upright, as the host app holds it.
  if (w > h) return "the game is played in portrait: W must not be more than H, e.g. 768x1024";
  o.width = static_cast<int>(w);
  o.height = static_cast<int>(h);
  return "";
}

// Sets the same two fields as --size, so whichever of the two comes last wins. An unknown name is
// answered with the list of presets.
std::string applyDevice(Options& o, const std::string& v) {
  const DevicePreset* p = findDevicePreset(v);
  if (!p) {
    std::string names;
    for (const auto& d : devicePresets()) names += std::string(names.empty() ? "" : ", ") + d.name;
    return "unknown device (one of: " + names + ")";
  }
  o.width = p->width;
  o.height = p->height;
  return "";
}

std::string applyScreenshot(Options& o, const std::string& v) {
  size_t at = v.rfind('@');
  double t = 0;
  if (at == std::string::npos || at == 0 || !parseDouble(std::string_view(v).substr(at + 1), t) ||
      t < 0)
    return "expected FILE@T, T in game seconds, e.g. title.png@1.5";
  o.screenshots.push_back({v.substr(0, at), t});
  return "";
}

// An empty path is refused because an empty dataDir means the default: --data-dir= would otherwise
// act as if the flag had not been given. Whether the path exists is not checked here.
std::string nonEmpty(std::string& field, const std::string& v) {
  if (v.empty()) return "expected a path";
  field = v;
  return "";
}

// A flag without a value that sets one of the desktop host's switches.
Apply hostSwitch(bool DesktopHostOptions::*field, bool value) {
  // The member pointer and the value are captured by copy, since the returned function goes into
  // the static table and is called long after this one has returned.
  return [field, value](Options& o, const std::string&) {
    o.host.*field = value;
    return std::string();
  };
}

const std::vector<Flag>& flags() {
  // Built on the first call and kept for the whole run, which lets findFlag return pointers into
  // it. The order of the rows is also their order in the usage text.
  static const std::vector<Flag> table = {
      {"--size", "WxH", "window size in pixels (default 768x1024)", applySize},
      {"--device", "NAME", "window size of a device preset (see below)", applyDevice},
      {"--headless", nullptr, "no window: SDL's offscreen driver, logic only if there is no GL",
       [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, const std::string& v) {
         uint64_t n = 0;
         // Zero is refused because the limit is optional: a run without one is had by leaving the
         // flag out.
         if (!parseUint64(v, n) || n == 0) return std::string("expected a whole number > 0");
         o.frames = n;
         return std::string();
       }},
      {"--seconds", "S", "stop after S seconds of game time",
       [](Options& o, const std::string& v) {
         double s = 0;
         if (!parseDouble(v, s) || s <= 0) return std::string("expected a number of seconds > 0");
         o.seconds = s;
         return std::string();
       }},
      {"--fixed-dt", "S",
       "every frame advances S seconds (default 1/60 headless, real time "
       "in a window)",
       [](Options& o, const std::string& v) {
         double s = 0;
         if (!parseDouble(v, s) || s <= 0 || s > 1) return std::string("expected 0 < S <= 1");
         o.fixedDt = s;
         return std::string();
       }},
      {"--seed", "N",
       "seed of the random source (default 1 headless; a window picks one and logs it)",
       [](Options& o, const std::string& v) {
         uint64_t n = 0;
         // Zero is a valid seed. The field is an optional, so 0 is not mistaken for no seed.
         if (!parseUint64(v, n)) return std::string("expected a whole number >= 0");
         o.seed = n;
         return std::string();
       }},
      {"--data-dir", "DIR", "writable directory (default ~/.local/share/vizedavere)",
       [](Options& o, const std::string& v) { return nonEmpty(o.dataDir, v); }},
      {"--assets", "DIR", "asset folder (default the build's)",
       [](Options& o, const std::string& v) { return nonEmpty(o.assetsDir, v); }},
      {"--script", "FILE", "replay timed input from FILE (see docs/runner.md)",
       [](Options& o, const std::string& v) { return nonEmpty(o.scriptPath, v); }},
      {"--trace", "FILE", "write the trace (JSON lines) to FILE",
       [](Options& o, const std::string& v) { return nonEmpty(o.tracePath, v); }},
      {"--screenshot", "FILE@T", "save the frame at game time T as a PNG (repeatable)",
       applyScreenshot},
      {"--lose-gl-context", "T",
       "after the frame at game time T, destroy the GL context and make a new one, as a "
       "phone may in the background (repeatable)",
       [](Options& o, const std::string& v) {
         double t = 0;
         // Zero is allowed, unlike for the durations, as this is a moment and not a length.
         if (!parseDouble(v, t) || t < 0) return std::string("expected game seconds >= 0");
         o.glContextLosses.push_back(t);
         return std::string();
       }},
      {"--promo-url", "URL", "address of the promotion service (default the build's)",
       [](Options& o, const std::string& v) {
         // rfind from position 0 can match only at the start, so this tests the prefix. It is
         // case-sensitive, and nothing after the scheme is checked.
         if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
           return std::string("expected an http:// or https:// address");
         o.promoUrl = v;
         return std::string();
       }},
      {"--online", nullptr, "the host reports a connection",
       hostSwitch(&DesktopHostOptions::online, true)},
      {"--offline", nullptr, "the host reports no connection (default)",
       hostSwitch(&DesktopHostOptions::online, false)},
      {"--host-banner", "STATE",
       "shown or hidden: the host reports its banner after each showAd/hideAd",
       [](Options& o, const std::string& v) {
         if (!parseBannerReport(v, o.host.banner)) return std::string("expected shown or hidden");
         return std::string();
       }},
      {"--ad-ready", nullptr, "the host has an advertisement ready",
       hostSwitch(&DesktopHostOptions::adReady, true)},
      {"--open-links", nullptr, "open http, https and market links with xdg-open",
       hostSwitch(&DesktopHostOptions::openLinks, true)},
      {"--autoplay", nullptr, "a player bot plays through the screens by touch",
       [](Options& o, const std::string&) {
         o.autoplay = true;
         return std::string();
       }},
      {"--monkey", "SEED", "random taps, drags and back keys, seeded",
       [](Options& o, const std::string& v) {
         uint64_t n = 0;
         if (!parseUint64(v, n)) return std::string("expected a whole number >= 0");
         o.monkeySeed = n;
         return std::string();
       }},
      {"--monkey-for", "S", "with --autoplay: the monkey plays the first S seconds (default 60)",
       [](Options& o, const std::string& v) {
         double s = 0;
         if (!parseDouble(v, s) || s <= 0) return std::string("expected a number of seconds > 0");
         o.monkeySeconds = s;
         return std::string();
       }},
      {"--monkey-each", "S",
       "with --autoplay: the monkey plays the first S seconds of every screen, then the bot",
       [](Options& o, const std::string& v) {
         double s = 0;
         if (!parseDouble(v, s) || s <= 0) return std::string("expected a number of seconds > 0");
         o.monkeyEach = s;
         return std::string();
       }},
      {"--monkey-events", "N", "the monkey stops after sending N input events (then the bot plays)",
       [](Options& o, const std::string& v) {
         uint64_t n = 0;
         if (!parseUint64(v, n) || n == 0) return std::string("expected a whole number > 0");
         o.monkeyEvents = n;
         return std::string();
       }},
      {"--start-level", "N",
       "after launch, go straight to cooking level N (1 to 5; one not written yet is the title)",
       [](Options& o, const std::string& v) {
         uint64_t n = 0;
         // The range is checked before the narrowing to int. This message and the help text spell
         // out the number in kLevels, so they have to change with it.
         if (!parseUint64(v, n) || n < 1 || n > kLevels) return std::string("expected 1 to 5");
         o.startLevel = static_cast<int>(n);
         return std::string();
       }},
      {"--help", nullptr, "print this help",
       [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
       }},
  };
  return table;
}

// Names must match in full; a shortened flag is not found and gives null.
const Flag* findFlag(const std::string& name) {
  for (const auto& f : flags())
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace

// Starts from whatever `out` already holds and does not reset it. On failure the flags before the
// bad one have already been applied, so `out` is meant for use only after true.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    // Tells an empty value from a missing one: --online= is still refused as a value, and
    // --script= passes on an empty string and does not take the next word.
    bool inlineValue = false;
    // Splits at the first =, so --script=a=b.txt gives the value a=b.txt. A word that does not
    // begin with -- is left whole.
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = findFlag(name);
    if (!flag) {
      error = "unknown option " + args[i];
      return false;
    }
    if (!flag->value && inlineValue) {
      error = name + " takes no value";
      return false;
    }
    if (flag->value && !inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value " + flag->value;
        return false;
      }
      // Takes the next word whatever it looks like, so --frames --headless fails with '--headless'
      // as a bad number. Advancing i keeps the value from being read as a flag.
      value = args[++i];
    }
    if (std::string why = flag->apply(out, value); !why.empty()) {
      error = "bad value for " + name + " '" + value + "': " + why;
      return false;
    }
  }
  return true;
}

std::string usage() {
  std::string text = "usage: vizedavere [options]\n\noptions:\n";
  for (const auto& f : flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    // Only a shorter left part is padded, because resize would cut a longer one. `--size WxH` with
    // its indent is 12 characters and gets 12 spaces; from 24 characters on, two spaces set off
    // the help.
    if (left.size() < kUsageColumn)
      left.resize(kUsageColumn, ' ');
    else
      left += "  ";
    text += left + f.help + "\n";
  }
  text += "\ndevices:\n";
  for (const auto& d : devicePresets()) {
    std::string left = std::string("  ") + d.name;
    // This resize is unconditional, so a preset name has to stay under 22 characters, after the
    // indent of 2, to be shown whole with a space behind it.
    left.resize(kUsageColumn, ' ');
    text += left + std::to_string(d.width) + "x" + std::to_string(d.height) + "  " + d.what + "\n";
  }
  return text;
}

}  // namespace vz::runner
