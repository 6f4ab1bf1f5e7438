/*
 * Holds a counter, starting at 1, that each context replacement increments.
 */
#include "engine/render/gl_context.h"

namespace vz {
namespace {
uint32_t context = 1;
}  // namespace

uint32_t currentGlContext() { return context; }
void glContextReplaced() { ++context; }

}  // namespace vz
