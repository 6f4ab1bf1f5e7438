// The one piece through which the promotion's three owners (the web poster
// popup, the more-games popup and the title screen's featured badge) talk to
// the service: document requests whose answer is saved under the writable
// directory and then parsed from that file, and picture requests.
//
// Every answer is bound to the owner node through a weak handle: it reaches
// the owner only while the owner exists and is in the running scene, so an
// answer that arrives after its popup was removed never touches it.
#pragma once

#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/net/http_client.h"
#include "game/promo/promo_service.h"

namespace vz {
class Node;
class Texture;
}  // namespace vz

namespace promo {

struct DocumentRequest {
  Document document = Document::Poster;
  // Asked when the answer arrives; false drops it (the owner's mode was
  // reset). Empty = no check.
  std::function<bool()> modeStillSet;
  // The answer failed (after its three log lines).
  std::function<void()> onFailed;
  // The body is saved; parse the file at documentPath().
  std::function<void()> onSaved;
  // Logged before the "\n" line of a good answer; "" = nothing.
  std::string dumpLine;
};

using PictureHandler = std::function<void(const vz::net::HttpResponse&)>;
using PictureDecoded = std::function<void(vz::Ref<vz::Texture>)>;

class PromoFetcher {
 public:
  explicit PromoFetcher(vz::Node& owner);

  void requestDocument(DocumentRequest request);
  // GET of a picture address found in a document; no tag, nothing saved. An
  // empty address is not requested (the handler is never called, as for a
  // picture that never came).
  void getProfilePictureFromServer(const std::string& address, PictureHandler handler);
  // Decodes a picture's bytes off the main thread, within the limits for
  // pictures from outside (vz::PictureDecoder): `done` gets the texture, or
  // null for bytes that are no picture or break a limit, on the main thread
  // and only while the owner is in the running scene.
  void decodePicture(std::vector<uint8_t> bytes, const std::string& name, PictureDecoded done);
  // The same for a cached picture `fileName` in the writable directory, read
  // on the decoder's worker too; missing or refused, `done` gets null.
  void decodeCachedPicture(const std::string& fileName, PictureDecoded done);

  // Saves the body as `fileName` under the writable directory (atomically)
  // and remembers its full path. A body that is no document (isDocument) is
  // not saved, and a file that cannot be written is logged; parsing then
  // reads whatever the file held, the last good copy.
  void writeFileFromRequest(const vz::net::HttpResponse& response, const std::string& fileName);
  const std::string& documentPath() const { return documentPath_; }

 private:
  vz::net::StillWanted stillWanted() const;

  vz::WeakRef<vz::Node> owner_;
  std::string documentPath_;
};

}  // namespace promo
