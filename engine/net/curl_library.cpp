/*
 * Gathers the libcurl functions the HTTP client calls into one table, either looked up in a shared
 * library opened at run time or taken from the library linked in. curlLibrary() runs the load()
 * that was built in once and keeps the outcome, so a failure lasts for the rest of the process and
 * callers must check for null.
 */
#include "engine/net/curl_library.h"

#include <mutex>

#include "engine/base/dynamic_library.h"
#include "engine/base/log.h"

namespace vz::net {
namespace {

// Global set-up has to precede other libcurl use, so both variants of load() end here and the
// table is withheld unless it succeeds.
bool initialise(CURLcode (*globalInit)(long)) {
  if (globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) return true;
  log("http: libcurl did not initialise; no request can be made");
  return false;
}

#if VZ_OPEN_AT_FIRST_USE
bool load(CurlLibrary& c) {
  // Debian's soname, then a plain name (a copy shipped beside the program).
  const DynamicLibrary library = DynamicLibrary::open({"libcurl.so.4", "libcurl.so"});
  if (!library) {
    log("http: cannot load libcurl (%s); no request can be made", library.error().c_str());
    return false;
  }
  CURLcode (*globalInit)(long) = nullptr;
  // The chain stops at the first missing symbol and leaves the later entries unset, so a partly
  // filled table must not be used. A libcurl too old to have curl_multi_wakeup, for example, is
  // turned down here instead of failing at the first call.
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
  return initialise(globalInit);
}
#else
// Linked in (the app's build): the same table, of the library's own functions.
bool load(CurlLibrary& c) {
  // Filled by position, so the order must follow the declaration of CurlLibrary. multi_add_handle
  // and multi_remove_handle have the same type, and the compiler would not notice them swapped.
  c = {&curl_easy_init,     &curl_easy_setopt, &curl_easy_getinfo,     &curl_easy_cleanup,
       &curl_easy_strerror, &curl_multi_init,  &curl_multi_add_handle, &curl_multi_remove_handle,
       &curl_multi_perform, &curl_multi_poll,  &curl_multi_info_read,  &curl_multi_wakeup,
       &curl_multi_cleanup};
  return initialise(&curl_global_init);
}
#endif

}  // namespace

const CurlLibrary* curlLibrary() {
  static CurlLibrary library;
  static bool loaded = false;
  static std::once_flag once;
  // Threads arriving during the first call wait until load() has returned, so they see a complete
  // table; `loaded` is written only here and needs no lock of its own.
  std::call_once(once, [] { loaded = load(library); });
  return loaded ? &library : nullptr;
}

}  // namespace vz::net
