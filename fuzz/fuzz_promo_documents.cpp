// The promotion service's three documents, as any server may send them:
// parsed as the game parses them, every turn's poster array included.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "game/promo/promo_documents.h"

using vz::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  for (int turn = 1; turn <= 5; ++turn) promo::posterEntriesFrom(bytes, turn);
  auto list = promo::gameListFrom(bytes);
  require(!list || list->size() <= promo::kMaxGameEntries, "the list is capped");
  promo::featuredGameFrom(bytes);
  require((size < 3) == !list.has_value(), "only a file under 3 bytes is empty");
  return 0;
}
