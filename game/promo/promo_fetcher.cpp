/*
 * Sends the promotion's requests and ties each answer to the owner node's life. A document passes
 * through the disk: the handler saves the body, records its path, and only then calls onSaved,
 * which parses that file. Pictures stay in memory and go back to the caller as a response or a
 * decoded texture.
 */
#include "game/promo/promo_fetcher.h"

#include "engine/base/log.h"
#include "engine/net/while_in_scene.h"
#include "engine/platform/files.h"
#include "engine/render/picture_decoder.h"
#include "engine/scene/node.h"

namespace promo {

PromoFetcher::PromoFetcher(vz::Node& owner) : owner_(owner.weak()) {}

// Built anew for each request from the weak handle, so a pending request does not keep the owner
// alive.
vz::net::StillWanted PromoFetcher::stillWanted() const { return vz::net::whileInScene(owner_); }

void PromoFetcher::requestDocument(DocumentRequest request) {
  const DocumentInfo& info = documentInfo(request.document);
  vz::net::HttpRequest http{documentUrl(request.document), info.tag};
  // The handler runs only while the owner is alive (stillWanted), and this
  // fetcher is one of the owner's members.
  auto handler = [this, request = std::move(request)](const vz::net::HttpResponse& response) {
    // Checked before success or failure is looked at, so a dropped answer calls neither callback
    // and leaves the saved file untouched.
    if (request.modeStillSet && !request.modeStillSet()) return;
    if (!response.ok) {
      vz::log("onHttpRequestCompleted - Response code: %lu",
              static_cast<unsigned long>(response.code));
      vz::log("onHttpRequestCompleted - Response failed");
      vz::log("onHttpRequestCompleted - Error buffer: %s", response.error.c_str());
      if (request.onFailed) request.onFailed();
      return;
    }
    if (!request.dumpLine.empty()) vz::log("%s", request.dumpLine.c_str());
    vz::log("\n");
    // Must precede onSaved, which relies on documentPath() and the new contents.
    writeFileFromRequest(response, documentInfo(request.document).fileName);
    if (request.onSaved) request.onSaved();
  };
  vz::net::HttpClient::shared().get(std::move(http), std::move(handler), stillWanted());
}

void PromoFetcher::getProfilePictureFromServer(const std::string& address, PictureHandler handler) {
  vz::log("%s", address.c_str());
  // Failed answers reach the handler too, so it has to check response.ok itself.
  vz::net::HttpClient::shared().get({address, ""}, std::move(handler), stillWanted());
}

void PromoFetcher::decodePicture(std::vector<uint8_t> bytes, const std::string& name,
                                 PictureDecoded done) {
  vz::PictureDecoder::shared().decode(std::move(bytes), name, std::move(done), stillWanted());
}

void PromoFetcher::writeFileFromRequest(const vz::net::HttpResponse& response,
                                        const std::string& fileName) {
  // Set even if the write fails. It holds one path only, so read it inside onSaved, before another
  // document replaces it.
  documentPath_ = vz::files::writablePath(fileName);
  vz::log("Path= %s", documentPath_.c_str());
  if (!vz::files::writeFileAtomic(documentPath_, response.body))
    vz::log("promo: cannot save %s; reading what it held", documentPath_.c_str());
}

}  // namespace promo
