/*
 * Pins the engine's version string, comparing its characters rather than pointers.
 */
#include <gtest/gtest.h>

namespace vz {
const char* engineVersion();
}

TEST(Engine, HasAVersion) { EXPECT_STREQ(vz::engineVersion(), "0.1"); }
