/*
 * Maps each document to its address and file name by table lookup, with a base address that can be
 * replaced while the program runs.
 */
#include "game/promo/promo_service.h"

#include "game/app/build_settings.h"

namespace promo {
namespace {

// The rows follow the order of the Document enum, which is used directly as the index; a new
// enumerator needs its row in the same place.
constexpr DocumentInfo kDocuments[] = {
    {"/webservice/api/banner/18", "GET test1", "bannerFile.json"},
    {"/webservice/api/moregames/18", "GET test1", "moregame.json"},
    {"/webservice/api/singlegame/18", "", "singlegame.json"},
};

// The run's override of the build setting; "" = none.
std::string& baseOverride() {
  static std::string url;
  return url;
}

}  // namespace

const DocumentInfo& documentInfo(Document document) {
  return kDocuments[static_cast<int>(document)];
}

std::string baseUrl() {
  return baseOverride().empty() ? build_settings::kPromoBaseUrl : baseOverride();
}

void setBaseUrl(const std::string& url) { baseOverride() = url; }

std::string documentUrl(Document document) {
  // Works on a copy, leaving the setting alone. Paths begin with a slash, so the loop strips every
  // trailing one from the base.
  std::string base = baseUrl();
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + documentInfo(document).path;
}

}  // namespace promo
