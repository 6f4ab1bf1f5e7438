/*
 * Looks up blend factors by their OpenGL number and adapts a source factor to premultiplied
 * textures, without calling GL.
 */
#include "engine/render/blend.h"

namespace vz {

bool blendFactorFromGl(int glEnum, BlendFactor& out) {
  static constexpr BlendFactor kKnown[] = {
      BlendFactor::Zero,     BlendFactor::One,
      BlendFactor::SrcColor, BlendFactor::OneMinusSrcColor,
      BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha,
      BlendFactor::DstAlpha, BlendFactor::OneMinusDstAlpha,
      BlendFactor::DstColor, BlendFactor::OneMinusDstColor,
  };
  for (BlendFactor f : kKnown) {
    if (static_cast<int>(f) == glEnum) {
      out = f;
      return true;
    }
  }
  // `out` keeps its old value here, so a default set by the caller survives.
  return false;
}

BlendFunc forPremultipliedTexture(BlendFunc f) {
  if (f.src == BlendFactor::SrcAlpha) f.src = BlendFactor::One;
  return f;
}

}  // namespace vz
