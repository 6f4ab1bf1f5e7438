/*
 * Holds a fixed table of portrait screen sizes, built on first use, and looks entries up by exact
 * name.
 */
#include "runner/device_presets.h"

namespace vz::runner {

const std::vector<DevicePreset>& devicePresets() {
  static const std::vector<DevicePreset> presets = {
      {"phone-small", 480, 800, "small older phone (WVGA)"},
      {"phone", 720, 1280, "common phone (HD)"},
      {"phone-tall", 1080, 2340, "tall modern phone (19.5:9)"},
      {"phone-xtall", 1080, 2400, "the tallest common phones (20:9)"},
      {"tablet", 768, 1024, "tablet, the design size (4:3)"},
      {"tablet-hd", 1536, 2048, "high-density tablet (4:3, twice the design size)"},
  };
  return presets;
}

// The table is static and never changes, so the returned pointer stays valid until the program
// exits.
const DevicePreset* findDevicePreset(const std::string& name) {
  for (const auto& p : devicePresets())
    if (name == p.name) return &p;
  return nullptr;
}

}  // namespace vz::runner
