// What every fuzz target shares: a check that stops the run as a finding
// (libFuzzer keeps the input that broke it), and the set-up hook init.cpp
// calls once before the first input.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "engine/base/log.h"

namespace vz::fuzz {

// A property every input must keep; one that breaks it is a finding.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken: %s\n", what);
  std::abort();
}

// A target's own set-up, where it needs one (init.cpp has an empty default).
void setUp();

}  // namespace vz::fuzz
