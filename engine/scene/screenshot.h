// The runner's --screenshot: the frame the director's renderer drew last.
#pragma once

#include <string>

namespace vz {

// Writes the frame just drawn by the director's renderer as a PNG at `path`.
// False, logged, when there is no renderer or the file cannot be written.
bool captureScreenshot(const std::string& path);

}  // namespace vz
