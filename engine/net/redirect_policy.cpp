/*
 * Judges a redirect by cutting scheme and host out of both addresses as text; an address without a
 * scheme yields an empty origin, which is refused as a target.
 */
#include "engine/net/redirect_policy.h"

#include <algorithm>
#include <cctype>

namespace vz::net {
namespace {

std::string lower(std::string text) {
  // tolower is undefined for negative values, hence the unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

Origin originOf(const std::string& url) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return {};
  Origin o;
  o.scheme = lower(url.substr(0, colon));
  const size_t start = colon + 3;
  const size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
  if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (!authority.empty() && authority[0] == '[') {  // an IPv6 address
    const size_t close = authority.find(']');
    o.host = lower(authority.substr(0, close == std::string::npos ? close : close + 1));
  } else {
    o.host = lower(authority.substr(0, authority.find(':')));
  }
  return o;
}

bool redirectAllowed(const std::string& from, const std::string& to) {
  const Origin a = originOf(from), b = originOf(to);
  if (b.host.empty() || (b.scheme != "http" && b.scheme != "https")) return false;
  return b.scheme == "https" || b.host == a.host;
}

}  // namespace vz::net
