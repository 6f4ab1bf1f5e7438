// One transfer's curl handle and its received bytes. Internal to the client:
// the worker thread creates, drives and finishes transfers.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/curl_library.h"
#include "engine/net/http_client.h"

namespace vz::net {

class CurlTransfer {
 public:
  // Configures an easy handle for `url` with every limit applied.
  CurlTransfer(const std::string& url, const HttpLimits& limits);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* handle() const { return easy_; }
  // Where a finished 3xx answer sends the request (absolute); "" for none.
  std::string redirectTarget() const;
  // The response once curl reports the transfer done with `result`.
  // Moves the body out; call once.
  HttpResponse finish(CURLcode result);

 private:
  static size_t onBody(char* data, size_t size, size_t count, void* self);

  const CurlLibrary* curl_;  // null when libcurl could not be loaded
  CURL* easy_ = nullptr;
  size_t maxBodyBytes_;
  bool overCap_ = false;
  std::vector<uint8_t> body_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace vz::net
