#include "runner/parse_number.h"

#include <locale.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vz::runner {

// strtod in the "C" locale, as from_chars would read it (libc++, the NDK's
// C++ library, has no from_chars for double): no sign but '-', no spaces, no
// hexadecimal, nothing left over, nothing beyond a double's range.
bool parseDouble(std::string_view text, double& out) {
  const std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
  if (digits.empty() ||
      !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
    return false;
  if (digits.find_first_of("xX") != std::string_view::npos) return false;
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  const std::string terminated(text);
  char* end = nullptr;
  errno = 0;
  const double value =
      cLocale ? strtod_l(terminated.c_str(), &end, cLocale) : std::strtod(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size() || !std::isfinite(value)) return false;
  if (errno == ERANGE && value == 0) return false;  // too small to hold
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
