// Internal to the HTTP client: libcurl. On the desktop the system's library
// is opened when the first request is made rather than with the program: a
// game that is offline (and every launch, until it asks the network for
// anything) goes without it and the thirty-odd libraries it brings (TLS,
// HTTP/2, Kerberos, LDAP, ...). The app's build links its own curl in.
#pragma once

#include <curl/curl.h>

namespace vz::net {

// The functions of libcurl the client calls, under their names without the
// `curl_` prefix.
struct CurlLibrary {
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned, int, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_wakeup)(CURLM*);
  CURLMcode (*multi_cleanup)(CURLM*);
};

// libcurl loaded and globally initialised (once, from any thread), or null
// when it cannot be loaded (logged the first time).
const CurlLibrary* curlLibrary();

}  // namespace vz::net
