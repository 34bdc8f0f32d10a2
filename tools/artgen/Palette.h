#pragma once

#include <array>

#include "Raster.h"

namespace coil {

// One snake colour: the fill, the darker rim and stripes, the lighter glow.
struct SkinTheme {
  const char* name;
  Rgba base;
  Rgba shade;
  Rgba light;
};

inline constexpr std::array<SkinTheme, 6> kSkinThemes{{
    {"lime", Hex(0x7BC950), Hex(0x3F8A2A), Hex(0xC6F0A0)},
    {"sky", Hex(0x4FA3E0), Hex(0x2563A3), Hex(0xA9D8F7)},
    {"coral", Hex(0xF07160), Hex(0xB0403A), Hex(0xFBB4A8)},
    {"grape", Hex(0x9B6FD6), Hex(0x5F3E9E), Hex(0xD3BCF4)},
    {"sun", Hex(0xF5C342), Hex(0xB9821A), Hex(0xFCE7A4)},
    {"mint", Hex(0x3FC1B0), Hex(0x1F8072), Hex(0x9CE8DD)},
}};

// Shared by every picture, so that pieces drawn apart still look like one set.
inline constexpr Rgba kInk = Hex(0x1B2433);
inline constexpr Rgba kWhite = Hex(0xFFFFFF);
inline constexpr Rgba kGold = Hex(0xFFC83D);
inline constexpr Rgba kGoldShade = Hex(0xC98A12);
inline constexpr Rgba kGoldLight = Hex(0xFFEFB0);
inline constexpr Rgba kFloor = Hex(0x1C2533);
inline constexpr Rgba kPanel = Hex(0x121A28);

}  // namespace coil
