#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DistanceFields.h"

namespace coil {

// A colour with straight (not premultiplied) alpha, every channel 0 to 1.
struct Rgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
};

// From 0xRRGGBB.
constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
Rgba Mix(Rgba from, Rgba to, float t);
Rgba WithAlpha(Rgba colour, float alpha);
// Towards white (amount > 0) or black (amount < 0).
Rgba Lighter(Rgba colour, float amount);

// The colour of a fill at each point of the picture.
using Paint = std::function<Rgba(Point)>;

Paint Solid(Rgba colour);
Paint LinearGradient(Point from, Rgba fromColour, Point to, Rgba toColour);
Paint RadialGradient(Point centre, float radius, Rgba inner, Rgba outer);
// `colour` whose alpha falls from full at the centre to nothing at `radius`,
// along (1 - d / radius) ^ exponent: a soft light without a hard edge.
Paint Glow(Point centre, float radius, Rgba colour, float exponent);

// A square or rectangular picture that shapes are painted onto, one layer over
// the other. Kept premultiplied in floats so that layers blend without
// rounding until the picture is written.
class Raster {
public:
  Raster(int width, int height);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Picture units per pixel along x: the width of the anti-aliased edge.
  float PixelSize() const { return 2.0f / static_cast<float>(m_width); }

  void Fill(const DistanceField& shape, const Paint& paint);
  void Fill(const DistanceField& shape, Rgba colour) { Fill(shape, Solid(colour)); }
  // Every pixel, for opaque pictures.
  void Cover(const Paint& paint);

  // Rows from the top, straight alpha. Fully transparent pixels take the
  // colour of their visible neighbours, so filtered edges do not darken.
  std::vector<std::uint8_t> ToRgba8() const;

private:
  Point PixelCentre(int column, int row) const;
  void Blend(std::size_t index, Rgba colour, float coverage);

  int m_width;
  int m_height;
  std::vector<float> m_premultiplied;
};

// Writes 8-bit RGBA rows (from the top) as a PNG file; answers an error
// message, empty on success.
std::string WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace coil
