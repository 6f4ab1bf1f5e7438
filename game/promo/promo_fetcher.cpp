/*
 * Passes the popups' requests to the shared HTTP client and picture decoder, giving each one a
 * check tied to the owner node. A document answer meets the mode check first, then either the
 * failure callback or the save followed by onSaved, so that onSaved can parse the file at
 * documentPath(). Picture answers go straight to the caller's handler and leave that path alone.
 */
#include "game/promo/promo_fetcher.h"

#include "engine/base/log.h"
#include "engine/net/while_in_scene.h"
#include "engine/platform/files.h"
#include "engine/render/picture_decoder.h"
#include "engine/scene/node.h"
#include "game/promo/promo_documents.h"

namespace promo {

// Held weakly: the owner has this fetcher as a member, and a strong reference back would keep both
// alive.
PromoFetcher::PromoFetcher(vz::Node& owner) : owner_(owner.weak()) {}

vz::net::StillWanted PromoFetcher::stillWanted() const { return vz::net::whileInScene(owner_); }

void PromoFetcher::requestDocument(DocumentRequest request) {
  const DocumentInfo& info = documentInfo(request.document);
  vz::net::HttpRequest http{documentUrl(request.document), info.tag};
  // The handler runs only while the owner is alive (stillWanted), and this
  // fetcher is one of the owner's members.
  auto handler = [this, request = std::move(request)](const vz::net::HttpResponse& response) {
    // Tested before the response itself, so a dropped answer calls neither onFailed nor onSaved
    // and writes no file.
    if (request.modeStillSet && !request.modeStillSet()) return;
    if (!response.ok) {
      vz::log("onHttpRequestCompleted - Response code: %lu",
              static_cast<unsigned long>(response.code));
      vz::log("onHttpRequestCompleted - Response failed");
      vz::log("onHttpRequestCompleted - Error buffer: %s", response.error.c_str());
      // May remove the popup, and this fetcher with it, so nothing of either is used afterwards.
      if (request.onFailed) request.onFailed();
      return;
    }
    if (!request.dumpLine.empty()) vz::log("%s", request.dumpLine.c_str());
    vz::log("\n");
    writeFileFromRequest(response, documentInfo(request.document).fileName);
    // Runs even when the new body was not saved.
    if (request.onSaved) request.onSaved();
  };
  vz::net::HttpClient::shared().get(std::move(http), std::move(handler), stillWanted());
}

void PromoFetcher::getProfilePictureFromServer(const std::string& address, PictureHandler handler) {
  vz::log("%s", address.c_str());
  // An address made only of blanks, tabs or line ends counts as empty too.
  if (address.find_first_not_of(" \t\r\n") == std::string::npos) {
    // An entry without an address: nothing to ask for; it ends as a picture
    // that never came.
    vz::log("promo: an entry has no picture address; not requested");
    return;
  }
  vz::net::HttpClient::shared().get({address, ""}, std::move(handler), stillWanted());
}

void PromoFetcher::decodePicture(std::vector<uint8_t> bytes, const std::string& name,
                                 PictureDecoded done) {
  vz::PictureDecoder::shared().decode(std::move(bytes), name, std::move(done), stillWanted());
}

void PromoFetcher::decodeCachedPicture(const std::string& fileName, PictureDecoded done) {
  vz::PictureDecoder::shared().decodeFile(vz::files::writablePath(fileName),
                                          vz::files::kMaxPictureBytes, fileName, std::move(done),
                                          stillWanted());
}

void PromoFetcher::writeFileFromRequest(const vz::net::HttpResponse& response,
                                        const std::string& fileName) {
  // Set before the checks below, so that after a refused body or a failed write the caller still
  // has the path of the older copy.
  documentPath_ = vz::files::writablePath(fileName);
  vz::log("Path= %s", documentPath_.c_str());
  if (!isDocument(response.body)) {
    vz::log("promo: the answer for %s is not a document (%zu bytes); the last good copy is kept",
            fileName.c_str(), response.body.size());
    return;
  }
  if (!vz::files::writeFileAtomic(documentPath_, response.body))
    vz::log("promo: cannot save %s; reading what it held", documentPath_.c_str());
}

}  // namespace promo
