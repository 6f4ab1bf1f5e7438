// Reading the service's saved documents. Each is a JSON object whose named
// member is an array of objects with string values. The file is parsed with
// RapidJSON's iterative parser, so a deeply nested document cannot exhaust
// the stack. A file shorter than 3 bytes is empty (nullopt); a document that
// does not parse, a missing or non-array member, a non-object element or a
// missing or non-string value reads as no elements or empty text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace promo {

struct PosterEntry {
  std::string portrait, landscape, gameLink;  // "bannerportrait", "bannerlandscape", "ituneslink"
};
struct GameEntry {
  std::string icon, gameLink, name;  // "icon", "ituneslink", "appname"
};

// The most list entries read; further elements are ignored.
inline constexpr size_t kMaxGameEntries = 100;

// The elements of "banner<turn>", in order.
std::optional<std::vector<PosterEntry>> readPosterDocument(const std::string& path, int turn);
// The elements of "moregame", at most kMaxGameEntries.
std::optional<std::vector<GameEntry>> readGameList(const std::string& path);
// The elements of "singlegame" (the name stays empty).
std::optional<std::vector<GameEntry>> readFeaturedGame(const std::string& path);

// Whether an answer is a document worth keeping: empty (shorter than 3
// bytes), or a JSON object. Anything else (a proxy's error page, a body cut
// short) is not saved over the last good copy.
bool isDocument(const std::vector<uint8_t>& bytes);

// The same from the bytes of a document.
std::optional<std::vector<PosterEntry>> posterEntriesFrom(const std::vector<uint8_t>& bytes,
                                                          int turn);
std::optional<std::vector<GameEntry>> gameListFrom(const std::vector<uint8_t>& bytes);
std::optional<std::vector<GameEntry>> featuredGameFrom(const std::vector<uint8_t>& bytes);

}  // namespace promo
