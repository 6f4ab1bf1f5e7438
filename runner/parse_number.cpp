/*
 * Both parsers wrap std::from_chars and write the result only on success, so a value the caller
 * set beforehand survives bad text.
 */
#include "runner/parse_number.h"

#include <charconv>
#include <cmath>

namespace vz::runner {

bool parseDouble(std::string_view text, double& out) {
  if (text.empty() || text.front() == '+') return false;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "inf" and "nan", and it stops without an error after the 2 in "2x", so both
  // cases are refused here.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool parseUint64(std::string_view text, uint64_t& out) {
  if (text.empty()) return false;
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace vz::runner
