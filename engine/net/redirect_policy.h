// Which redirects a request follows. A redirect may change the path on the
// same host (over http or https), or go anywhere over https; to another host
// over plain http it is refused, so an answer cannot be sent on to a server
// that nothing authenticates.
#pragma once

#include <string>

namespace vz::net {

// The lower-case scheme and host of an absolute http(s) address ("" when it
// has none): "HTTP://User@Example.COM:8080/x" gives "http" and "example.com".
struct Origin {
  std::string scheme, host;
};
Origin originOf(const std::string& url);

bool redirectAllowed(const std::string& from, const std::string& to);

}  // namespace vz::net
