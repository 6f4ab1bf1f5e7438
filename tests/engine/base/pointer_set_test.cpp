// The flat pointer set against the standard one, through growth, erasure
// and the tombstones erasure leaves.
#include "engine/base/pointer_set.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_set>
#include <vector>

namespace vz {
namespace {

TEST(PointerSetTest, AgreesWithTheStandardSetThroughInsertsAndErasures) {
  std::vector<int> objects(3000);
  std::mt19937 rng(7);
  PointerSet set;
  std::unordered_set<const void*> reference;
  // Phases that grow the set, churn it (erase and insert at the same size,
  // which fills the table with tombstones) and empty it again.
  for (int phase = 0; phase < 6; ++phase) {
    const int insertShare = phase % 3 == 0 ? 80 : phase % 3 == 1 ? 50 : 10;
    for (int i = 0; i < 20000; ++i) {
      const void* p = rng() % 20 == 0 ? nullptr : &objects[rng() % objects.size()];
      if (static_cast<int>(rng() % 100) < insertShare) {
        ASSERT_EQ(set.insert(p), reference.insert(p).second);
      } else {
        ASSERT_EQ(set.erase(p), reference.erase(p) == 1);
      }
      const void* q = rng() % 20 == 0 ? nullptr : &objects[rng() % objects.size()];
      ASSERT_EQ(set.contains(q), reference.contains(q));
    }
    ASSERT_EQ(set.size(), reference.size());
  }
  set.clear();
  EXPECT_EQ(set.size(), 0u);
  EXPECT_FALSE(set.contains(&objects[0]));
  EXPECT_FALSE(set.contains(nullptr));
}

}  // namespace
}  // namespace vz
