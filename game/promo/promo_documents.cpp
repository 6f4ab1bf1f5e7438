/*
 * Turns the service's JSON bytes into vectors of entries. One template walks a named array and
 * fills string members through small field tables, so the poster, list and featured readers differ
 * only in member name, table and entry limit. The path readers load a file and hand its bytes to
 * the matching bytes reader, while isDocument applies the same size floor and parser before an
 * answer is saved. Callers can tell two outcomes apart: nullopt for a body under the floor, an
 * empty vector for one with no usable array.
 */
#include "game/promo/promo_documents.h"

#include <rapidjson/document.h>

#include <cstdint>

#include "engine/platform/files.h"

namespace promo {
namespace {

// Counted in bytes: "{}" has two and is empty without being parsed, while "{ }" has three and goes
// to the parser.
constexpr size_t kEmptyBelow = 3;

// One member of an element and where its text goes.
template <class Entry>
struct Field {
  const char* name;
  std::string Entry::*slot;
};

constexpr Field<PosterEntry> kPosterFields[] = {
    {"bannerportrait", &PosterEntry::portrait},
    {"bannerlandscape", &PosterEntry::landscape},
    {"ituneslink", &PosterEntry::gameLink},
};
constexpr Field<GameEntry> kGameFields[] = {
    {"icon", &GameEntry::icon},
    {"ituneslink", &GameEntry::gameLink},
    {"appname", &GameEntry::name},
};
constexpr Field<GameEntry> kFeaturedFields[] = {
    {"icon", &GameEntry::icon},
    {"ituneslink", &GameEntry::gameLink},
};

std::string textOf(const rapidjson::Value& element, const char* name) {
  // FindMember may only be called on an object, so an array element such as 7 has to be turned
  // away first.
  if (!element.IsObject()) return {};
  auto it = element.FindMember(name);
  if (it == element.MemberEnd() || !it->value.IsString()) return {};
  // The explicit length keeps text that contains an escaped NUL whole.
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

template <class Entry, size_t N>
std::optional<std::vector<Entry>> readArray(const std::vector<uint8_t>& bytes,
                                            const std::string& member,
                                            const Field<Entry> (&fields)[N], size_t maxEntries) {
  if (bytes.size() < kEmptyBelow) return std::nullopt;
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(bytes.data()),
                                            bytes.size());
  std::vector<Entry> entries;
  if (doc.HasParseError() || !doc.IsObject()) return entries;
  const rapidjson::Value& root = doc;
  auto it = root.FindMember(member.c_str());
  if (it == root.MemberEnd() || !it->value.IsArray()) return entries;
  for (const auto& element : it->value.GetArray()) {
    if (entries.size() >= maxEntries) break;
    Entry entry;
    // An unusable element still yields an entry with blank texts, so positions match the array:
    // [7, {...}] gives two entries, the first one blank.
    for (const auto& f : fields) entry.*(f.slot) = textOf(element, f.name);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  // The outcome of the read is not tested here: bytes that stay empty make readArray answer
  // nullopt.
  vz::files::readFile(path, bytes, vz::files::kMaxDocumentBytes);
  return bytes;
}

}  // namespace

bool isDocument(const std::vector<uint8_t>& bytes) {
  // An empty answer passes, so it does replace the saved copy, and the readers then return nullopt
  // for it.
  if (bytes.size() < kEmptyBelow) return true;
  if (bytes.size() > vz::files::kMaxDocumentBytes) return false;  // it could not be read back
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(bytes.data()),
                                            bytes.size());
  return !doc.HasParseError() && doc.IsObject();
}

std::optional<std::vector<PosterEntry>> posterEntriesFrom(const std::vector<uint8_t>& bytes,
                                                          int turn) {
  return readArray(bytes, "banner" + std::to_string(turn), kPosterFields, SIZE_MAX);
}

std::optional<std::vector<GameEntry>> gameListFrom(const std::vector<uint8_t>& bytes) {
  return readArray(bytes, "moregame", kGameFields, kMaxGameEntries);
}

std::optional<std::vector<GameEntry>> featuredGameFrom(const std::vector<uint8_t>& bytes) {
  return readArray(bytes, "singlegame", kFeaturedFields, SIZE_MAX);
}

std::optional<std::vector<PosterEntry>> readPosterDocument(const std::string& path, int turn) {
  return posterEntriesFrom(fileBytes(path), turn);
}

std::optional<std::vector<GameEntry>> readGameList(const std::string& path) {
  return gameListFrom(fileBytes(path));
}

std::optional<std::vector<GameEntry>> readFeaturedGame(const std::string& path) {
  return featuredGameFrom(fileBytes(path));
}

}  // namespace promo
