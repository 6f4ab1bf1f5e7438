// The promotion web service: its base address and its three documents (the
// GET path, the request tag and the file each answer is saved as).
#pragma once

#include <string>

namespace promo {

enum class Document { Poster, GameList, Featured };

struct DocumentInfo {
  const char* path;      // appended to the base address
  const char* tag;       // request tag; "" = none
  const char* fileName;  // saved under the writable directory
};

const DocumentInfo& documentInfo(Document document);

// Scheme and host of the service: the build setting unless a run overrides
// it (the runner's --promo-url; tests against a loopback server).
std::string baseUrl();
// "" goes back to the build setting.
void setBaseUrl(const std::string& url);

// The full address of a document: the base without its trailing slash, then
// the document's path.
std::string documentUrl(Document document);

}  // namespace promo
