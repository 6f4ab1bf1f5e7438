// Strict number parsing for command-line values and script lines: the whole
// text must be the number, nothing before or after it.
#pragma once

#include <cstdint>
#include <string_view>

namespace vz::runner {

// A finite decimal number ("2", "0.5", "1e-3").
bool parseDouble(std::string_view text, double& out);
// A non-negative whole number.
bool parseUint64(std::string_view text, uint64_t& out);

}  // namespace vz::runner
