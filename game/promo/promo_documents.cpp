#include "game/promo/promo_documents.h"

#include <rapidjson/document.h>

#include <cstdint>

#include "engine/platform/files.h"

namespace promo {
namespace {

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
  if (!element.IsObject()) return {};
  auto it = element.FindMember(name);
  if (it == element.MemberEnd() || !it->value.IsString()) return {};
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

template <class Entry, size_t N>
std::optional<std::vector<Entry>> readArray(const std::string& path, const std::string& member,
                                            const Field<Entry> (&fields)[N], size_t maxEntries) {
  std::vector<uint8_t> bytes;
  vz::files::readFile(path, bytes);
  if (bytes.size() < kEmptyBelow) return std::nullopt;
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(bytes.data()),
                                            bytes.size());
  std::vector<Entry> entries;
  if (doc.HasParseError() || !doc.IsObject()) return entries;
  auto it = doc.FindMember(member.c_str());
  if (it == doc.MemberEnd() || !it->value.IsArray()) return entries;
  for (const auto& element : it->value.GetArray()) {
    if (entries.size() >= maxEntries) break;
    Entry entry;
    for (const auto& f : fields) entry.*(f.slot) = textOf(element, f.name);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

std::optional<std::vector<PosterEntry>> readPosterDocument(const std::string& path, int turn) {
  return readArray(path, "banner" + std::to_string(turn), kPosterFields, SIZE_MAX);
}

std::optional<std::vector<GameEntry>> readGameList(const std::string& path) {
  return readArray(path, "moregame", kGameFields, kMaxGameEntries);
}

std::optional<std::vector<GameEntry>> readFeaturedGame(const std::string& path) {
  return readArray(path, "singlegame", kFeaturedFields, SIZE_MAX);
}

}  // namespace promo
