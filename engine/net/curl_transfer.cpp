#include "engine/net/curl_transfer.h"

namespace vz::net {

CurlTransfer::CurlTransfer(const std::string& url, const HttpLimits& limits)
    : curl_(curlLibrary()), maxBodyBytes_(limits.maxBodyBytes) {
  if (!curl_) return;
  easy_ = curl_->easy_init();
  if (!easy_) return;
  curl_->easy_setopt(easy_, CURLOPT_URL, url.c_str());
  curl_->easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
  curl_->easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_->easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_->easy_setopt(easy_, CURLOPT_USERAGENT, "Vizedavere/1.0");
  // Only the web: no file://, no ftp, no other scheme, before or after a redirect.
  curl_->easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_->easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Redirects are followed by the client, one transfer each, after
  // redirectAllowed says yes to where they lead.
  curl_->easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
  curl_->easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_->easy_setopt(easy_, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_->easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  curl_->easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  // Refuses early when the server announces a larger body; onBody enforces it
  // for bodies of unannounced length.
  curl_->easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
  curl_->easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_->easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_->easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
  curl_->easy_setopt(easy_, CURLOPT_WRITEDATA, this);
}

CurlTransfer::~CurlTransfer() {
  // A non-null easy_ implies a non-null curl_. The client takes the handle out of its multi handle
  // before destroying the transfer.
  if (easy_) curl_->easy_cleanup(easy_);
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  size_t bytes = size * count;
  // The body never exceeds the cap, so the subtraction cannot wrap, as adding the sizes might.
  // With a cap of 100 and 90 bytes held, 10 more are accepted and 11 refused.
  if (bytes > transfer->maxBodyBytes_ - transfer->body_.size()) {
    transfer->overCap_ = true;
    return 0;  // curl aborts the transfer with a write error
  }
  transfer->body_.insert(transfer->body_.end(), data, data + bytes);
  return bytes;
}

std::string CurlTransfer::redirectTarget() const {
  if (!easy_) return "";
  long code = 0;
  curl_->easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
  if (code < 300 || code > 399) return "";
  char* location = nullptr;
  curl_->easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location);
  return location ? location : "";
}

HttpResponse CurlTransfer::finish(CURLcode result) {
  HttpResponse response;
  long code = 0;
  if (easy_) curl_->easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
  response.code = static_cast<int>(code);
  // Tested first because a refusal by onBody() reaches here as a plain write error, which would
  // hide the real cause.
  if (overCap_ || result == CURLE_FILESIZE_EXCEEDED) {
    response.error = "response body larger than " + std::to_string(maxBodyBytes_) + " bytes";
  } else if (result != CURLE_OK) {
    // The buffer holds the more specific message, but curl may leave it empty.
    response.error = errorBuffer_[0] ? errorBuffer_ : curl_->easy_strerror(result);
  } else if (code < 200 || code > 299) {
    response.error = "HTTP status " + std::to_string(code);
    // The body is kept for an error status too, so a handler can read what the server sent; the
    // two failures above drop it.
    response.body = std::move(body_);
  } else {
    response.ok = true;
    response.body = std::move(body_);
  }
  return response;
}

}  // namespace vz::net
