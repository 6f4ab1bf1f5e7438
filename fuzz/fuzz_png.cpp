// The PNG decoder (fuzz/decoder_target.h).
#include "fuzz/decoder_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return vz::fuzz::decodeWithin(vz::decodePng, data, size);
}
