#pragma once

#include <array>
#include <cstddef>

namespace coil {

struct RasterTexture;

namespace detail {

// An octagon around the texels of a part of a texture that are not fully
// transparent: bounds of x, y, x + y and x - y in texel positions, widened by
// the reach of a bilinear sample and of the clamp at the part's edges. The
// rasteriser trims each row of a quad to the pixels whose samples can fall in
// it, which skips most of a soft sprite's transparent corners; the pixels
// skipped would have been left as they are, so the picture is the same.
class CoverHull {
public:
  // For a quad showing texels x0..x1, y0..y1 (inclusive) whose texel
  // position at pixel offset (px, py) from the quad's origin is
  // (u0, v0) + px * (xdx, ydx) + py * (xdy, ydy). Opaque textures and parts
  // with nothing transparent at their edges leave rows whole.
  void Prepare(const RasterTexture& texture, int x0, int x1, int y0, int y1, const std::array<double, 6>& mapping);

  bool Trims() const { return m_trims; }

  // Whether the octagon's x and y bounds lie in [xLow, xHigh] x [yLow, yHigh].
  bool Within(double xLow, double xHigh, double yLow, double yHigh) const {
    return m_x[0] >= xLow && m_x[1] <= xHigh && m_y[0] >= yLow && m_y[1] <= yHigh;
  }

  // Narrows [low, high], the pixel offsets along the row at offset py, to
  // those inside the octagon; empty (low > high) when there are none.
  void Trim(double py, double& low, double& high) const {
    double from = low, to = high;
    for (std::size_t i = 0; i < kSlabs; ++i) {
      const double near = m_near[i] - m_shift[i] * py, far = m_far[i] - m_shift[i] * py;
      from = from > near ? from : near;
      to = to < far ? to : far;
    }
    low = from;
    high = py >= m_rowsFrom && py <= m_rowsTo ? to : from - 1.0;
  }

private:
  static constexpr std::size_t kSlabs = 4;
  // Per bound (on x, y, x + y, x - y): the offsets along a row where it is
  // met are m_near - m_shift * py and m_far - m_shift * py. Bounds that do
  // not change along a row limit the rows instead, to [m_rowsFrom, m_rowsTo].
  std::array<double, kSlabs> m_near{}, m_far{}, m_shift{};
  double m_rowsFrom = 0.0, m_rowsTo = 0.0;
  std::array<double, 2> m_x{}, m_y{};
  bool m_trims = false;
};

}  // namespace detail
}  // namespace coil
