#include "engine/net/curl_library.h"

#include <mutex>

#include "engine/base/dynamic_library.h"
#include "engine/base/log.h"

namespace vz::net {
namespace {

bool load(CurlLibrary& c) {
  // Debian's soname, then a plain name (a copy shipped beside the program,
  // as an app would).
  const DynamicLibrary library = DynamicLibrary::open({"libcurl.so.4", "libcurl.so"});
  if (!library) {
    log("http: cannot load libcurl (%s); no request can be made", library.error().c_str());
    return false;
  }
  CURLcode (*globalInit)(long) = nullptr;
  const bool all = library.find("curl_global_init", globalInit) &&
                   library.find("curl_easy_init", c.easy_init) &&
                   library.find("curl_easy_setopt", c.easy_setopt) &&
                   library.find("curl_easy_getinfo", c.easy_getinfo) &&
                   library.find("curl_easy_cleanup", c.easy_cleanup) &&
                   library.find("curl_easy_strerror", c.easy_strerror) &&
                   library.find("curl_multi_init", c.multi_init) &&
                   library.find("curl_multi_add_handle", c.multi_add_handle) &&
                   library.find("curl_multi_remove_handle", c.multi_remove_handle) &&
                   library.find("curl_multi_perform", c.multi_perform) &&
                   library.find("curl_multi_poll", c.multi_poll) &&
                   library.find("curl_multi_info_read", c.multi_info_read) &&
                   library.find("curl_multi_wakeup", c.multi_wakeup) &&
                   library.find("curl_multi_cleanup", c.multi_cleanup);
  if (!all) {
    log("http: the libcurl found lacks a function the client needs; no request can be made");
    return false;
  }
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    log("http: libcurl did not initialise; no request can be made");
    return false;
  }
  return true;
}

}  // namespace

const CurlLibrary* curlLibrary() {
  static CurlLibrary library;
  static bool loaded = false;
  static std::once_flag once;
  std::call_once(once, [] { loaded = load(library); });
  return loaded ? &library : nullptr;
}

}  // namespace vz::net
