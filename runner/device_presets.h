// Screen sizes of common devices for --device, in window pixels, held
// upright: the game is played in portrait only.
#pragma once

#include <string>
#include <vector>

namespace vz::runner {

struct DevicePreset {
  const char* name;
  int width, height;
  const char* what;
};

const std::vector<DevicePreset>& devicePresets();
// Null if there is no preset of that name.
const DevicePreset* findDevicePreset(const std::string& name);

}  // namespace vz::runner
