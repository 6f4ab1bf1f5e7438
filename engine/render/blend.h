// Blend functions of drawn pictures. The factors carry the OpenGL enum
// numbers, so values read from particle files map over directly.
#pragma once

#include <cstdint>

namespace vz {

enum class BlendFactor : uint16_t {
  Zero = 0,
  One = 1,
  SrcColor = 0x0300,
  OneMinusSrcColor = 0x0301,
  SrcAlpha = 0x0302,
  OneMinusSrcAlpha = 0x0303,
  DstAlpha = 0x0304,
  OneMinusDstAlpha = 0x0305,
  DstColor = 0x0306,
  OneMinusDstColor = 0x0307,
};

struct BlendFunc {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
  constexpr bool operator==(const BlendFunc&) const = default;

  // The default of every picture: textures hold premultiplied alpha.
  static constexpr BlendFunc premultiplied() {
    return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
  }
  // For pixels whose colour is not multiplied by their alpha.
  static constexpr BlendFunc straight() {
    return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
  }
  static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
  // Keeps the destination's colour and multiplies its alpha by
  // (1 - source alpha): drawing a brush with it cuts a hole.
  static constexpr BlendFunc erase() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }

  // True when the source factor expects colours already multiplied by alpha;
  // vertex colours are then premultiplied by the node's opacity.
  constexpr bool sourceIsPremultiplied() const { return src == BlendFactor::One; }
};

// Reads a factor from its OpenGL enum number; false for an unknown number.
bool blendFactorFromGl(int glEnum, BlendFactor& out);

// A function written for straight-alpha textures (the usual particle-file
// SRC_ALPHA source) adapted to our premultiplied textures: the source factor
// SRC_ALPHA becomes ONE, so colours are not multiplied by alpha twice.
BlendFunc forPremultipliedTexture(BlendFunc f);

}  // namespace vz
