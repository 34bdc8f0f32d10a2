/*
 * Paints shapes into a float image and turns the result into PNG files. Fill and Cover visit the
 * pixels, ask the paint for a colour at each pixel's centre and hand it to Blend, which layers it
 * over what is already there, so the order of calls decides what ends up on top. Colours are
 * stored multiplied by their alpha while drawing; ToRgba8 divides it out again and colours the
 * transparent border, and WritePng saves those bytes through SDL_image.
 */
#include "Raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace coil {
namespace {

float Saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Saturate(v) * 255.0f)); }

// Edge pixels are blended with their transparent neighbours when a sprite is
// drawn scaled; this many rings of transparent pixels get a colour.
constexpr int kBleedPasses = 2;

void BleedIntoTransparent(std::vector<std::uint8_t>& rgba, int width, int height) {
  for (int pass = 0; pass < kBleedPasses; ++pass) {
    // Each pass reads a copy from before it began, so colour spreads by exactly one ring. Reading
    // rgba itself would let it run on in scan direction.
    const std::vector<std::uint8_t> before = rgba;
    // Coloured by this or an earlier pass, or visible.
    auto coloured = [&](std::size_t i) {
      return before[i + 3] > 0 || (before[i] | before[i + 1] | before[i + 2]) != 0;
    };
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
        if (coloured(at)) continue;
        int sum[3] = {0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const std::size_t n = (static_cast<std::size_t>(ny) * width + nx) * 4;
            if (!coloured(n)) continue;
            for (int c = 0; c < 3; ++c) sum[c] += before[n + c];
            ++count;
          }
        }
        if (count == 0) continue;
        // Adding half the count rounds to nearest: a sum of 5 over 2 neighbours gives 3. Alpha is
        // not touched, so the pixel stays invisible.
        for (int c = 0; c < 3; ++c) rgba[at + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
      }
    }
  }
}

}  // namespace

// Clamping t makes gradients hold their end colours beyond both ends.
Rgba Mix(Rgba from, Rgba to, float t) {
  t = Saturate(t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Rgba WithAlpha(Rgba colour, float alpha) {
  colour.a = alpha;
  return colour;
}

// The sign chooses white or black as the target and the size says how far to go: -0.35 keeps 65%
// of each channel. Alpha is unchanged.
Rgba Lighter(Rgba colour, float amount) {
  const Rgba target = amount >= 0 ? Rgba{1, 1, 1, colour.a} : Rgba{0, 0, 0, colour.a};
  return Mix(colour, target, std::abs(amount));
}

Paint Solid(Rgba colour) {
  return [colour](Point) { return colour; };
}

Paint LinearGradient(Point from, Rgba fromColour, Point to, Rgba toColour) {
  const Point axis = to - from;
  const float lengthSquared = Dot(axis, axis);
  // The projection onto the axis gives 0 at from and 1 at to, whatever the axis length. The two
  // points must differ, or this divides by zero.
  return [=](Point p) { return Mix(fromColour, toColour, Dot(p - from, axis) / lengthSquared); };
}

Paint RadialGradient(Point centre, float radius, Rgba inner, Rgba outer) {
  return [=](Point p) { return Mix(inner, outer, Length(p - centre) / radius); };
}

Paint Glow(Point centre, float radius, Rgba colour, float exponent) {
  return [=](Point p) {
    // Saturate keeps the base from going negative outside the radius, where pow with a fractional
    // exponent would give NaN. Halfway out, an exponent of 1.8 leaves about 29% of the alpha.
    const float falloff = std::pow(Saturate(1.0f - Length(p - centre) / radius), exponent);
    return WithAlpha(colour, colour.a * falloff);
  };
}

Raster::Raster(int width, int height)
    : m_width(width), m_height(height), m_premultiplied(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

Point Raster::PixelCentre(int column, int row) const {
  // Square pixels: a wide picture spans -1 to 1 across and less upwards.
  const float pixel = PixelSize();
  // Row 0 is the top of the image, so y falls as rows grow. A picture of 64 by 32 has pixels 1/32
  // wide and spans only -0.5 to 0.5 upwards.
  return {-1.0f + (static_cast<float>(column) + 0.5f) * pixel,
          static_cast<float>(m_height) * pixel * 0.5f - (static_cast<float>(row) + 0.5f) * pixel};
}

// The usual "over" blend. The incoming colour is plain and is multiplied by its alpha here; half
// transparent white over opaque black gives 0.5 in each colour and alpha 1.
void Raster::Blend(std::size_t index, Rgba colour, float coverage) {
  const float alpha = Saturate(colour.a) * coverage;
  if (alpha <= 0) return;
  float* pixel = &m_premultiplied[index * 4];
  const float keep = 1.0f - alpha;
  pixel[0] = colour.r * alpha + pixel[0] * keep;
  pixel[1] = colour.g * alpha + pixel[1] * keep;
  pixel[2] = colour.b * alpha + pixel[2] * keep;
  pixel[3] = alpha + pixel[3] * keep;
}

void Raster::Fill(const DistanceField& shape, const Paint& paint) {
  const float pixel = PixelSize();
  for (int row = 0; row < m_height; ++row) {
    for (int column = 0; column < m_width; ++column) {
      const Point p = PixelCentre(column, row);
      // A pixel is covered by the part of it inside the outline, taken as a
      // one-pixel ramp across the outline.
      const float coverage = Saturate(0.5f - shape(p) / pixel);
      if (coverage > 0) Blend(static_cast<std::size_t>(row) * m_width + column, paint(p), coverage);
    }
  }
}

void Raster::Cover(const Paint& paint) {
  for (int row = 0; row < m_height; ++row) {
    for (int column = 0; column < m_width; ++column) {
      Blend(static_cast<std::size_t>(row) * m_width + column, paint(PixelCentre(column, row)), 1.0f);
    }
  }
}

std::vector<std::uint8_t> Raster::ToRgba8() const {
  std::vector<std::uint8_t> rgba(m_premultiplied.size());
  for (std::size_t i = 0; i < m_premultiplied.size(); i += 4) {
    const std::uint8_t alpha = ToByte(m_premultiplied[i + 3]);
    rgba[i + 3] = alpha;
    // Pixels whose alpha rounds to 0 stay black, which marks them as uncoloured for the bleed step
    // and avoids dividing by zero.
    if (alpha == 0) continue;
    const float a = m_premultiplied[i + 3];
    for (int c = 0; c < 3; ++c) rgba[i + c] = ToByte(m_premultiplied[i + c] / a);
  }
  BleedIntoTransparent(rgba, m_width, m_height);
  return rgba;
}

// Answers an empty string on success, otherwise the library's error text. rgba must hold width *
// height * 4 bytes, top row first.
std::string WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return SDL_GetError();
  // Copied row by row because the surface's pitch may be larger than the bytes in a row.
  for (int row = 0; row < height; ++row) {
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch,
                rgba.data() + static_cast<std::size_t>(row) * width * 4, static_cast<std::size_t>(width) * 4);
  }
  const int status = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  return status == 0 ? std::string() : std::string(IMG_GetError());
}

}  // namespace coil
