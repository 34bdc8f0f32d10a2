/*
 * Turns an image's settings, its sprite's place in the texture and a target rectangle into
 * axis-aligned quads with texture coordinates. BuildImageGeometry settles the area first, then
 * hands it to the nine-piece, linear or radial builder, or emits one quad itself. The builders
 * work on one axis at a time as spans that pair a local stretch with a texture stretch, and Push
 * joins an x and a y span into a quad. No state is kept between calls; results are only appended
 * to the caller's vector.
 */
#include "render/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace coil {
namespace {

using Type = UI::Image::Type;
using FillMethod = UI::Image::FillMethod;

// Radians per degree: angles here are kept in degrees until WedgeInRect calls cos and sin.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// Largest angle of one convex piece of a radial fill.
constexpr float kPieceDegrees = 90.0f;

// A stretch of one axis: local from a to b showing texture t0 to t1.
struct Span {
  // The texture stretch runs linearly with the local one, so cutting a span means cutting both by
  // the same share.
  float a, b, t0, t1;
};

struct UvRect {
  float u0, v0, u1, v1;
};

// Both texture sizes must be non-zero. A sprite from x 32 to 64 in a texture 128 wide gives u0
// 0.25 and u1 0.5.
UvRect SpriteUv(const ImageSource& s) {
  return {s.pixels.XMin() / s.textureWidth, s.pixels.YMin() / s.textureHeight, s.pixels.XMax() / s.textureWidth,
          s.pixels.YMax() / s.textureHeight};
}

void Push(std::vector<ImageQuad>& out, const Span& x, const Span& y) {
  // Written as negated comparisons so that NaN ends are dropped along with empty and reversed
  // spans. The builders rely on this and pass on zero-length pieces freely.
  if (!(x.b > x.a) || !(y.b > y.a)) return;
  out.push_back({Rect::MinMax(x.a, y.a, x.b, y.b), x.t0, y.t0, x.t1, y.t1});
}

// The rect narrowed to the sprite's proportions, centred.
Rect KeepAspect(const Rect& rect, const Rect& pixels) {
  // With no usable proportions on either side the rectangle is returned as it came, which also
  // keeps the divisions below away from zero.
  if (!(pixels.width > 0.0f) || !(pixels.height > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) {
    return rect;
  }
  const float aspect = pixels.width / pixels.height;
  Rect kept = rect;
  // A 200 by 100 rect with a 50 by 50 sprite has ratio 2 against 1, so the width becomes 100 and x
  // moves in by 50. A rect narrower than the sprite loses height instead.
  if (rect.width / rect.height > aspect) {
    kept.width = rect.height * aspect;
    kept.x += (rect.width - kept.width) * 0.5f;
  } else {
    kept.height = rect.width / aspect;
    kept.y += (rect.height - kept.height) * 0.5f;
  }
  return kept;
}

// One axis of a sliced or tiled image: the two borders in local units,
// shrunk in proportion when together wider than the extent.
struct Borders {
  float low, high;
};
// Borders of 30 and 10 on an extent of 20 are scaled by 0.5 to 15 and 5. The middle span is then
// left with no length and yields no quad.
Borders FitBorders(float low, float high, float extent) {
  const float sum = low + high;
  if (sum > extent && sum > 0.0f) {
    const float factor = std::max(extent, 0.0f) / sum;
    return {low * factor, high * factor};
  }
  return {low, high};
}

// The three spans of one axis: low border, middle, high border.
std::array<Span, 3> SliceAxis(float from, float to, Borders local, float t0, float t1, float lowT, float highT) {
  // The texture ends come from the unshrunk borders, so a border that FitBorders made smaller
  // still shows its whole strip of the sprite, squeezed.
  return {Span{from, from + local.low, t0, t0 + lowT}, Span{from + local.low, to - local.high, t0 + lowT, t1 - highT},
          Span{to - local.high, to, t1 - highT, t1}};
}

// The middle span repeated at tile size from its low end, the last cut.
template <typename Emit>
void TileSpan(const Span& middle, float tile, Emit&& emit) {
  const float length = middle.b - middle.a;
  if (!(length > 0.0f)) return;
  // The tile size is zero when the borders use up the whole sprite; the middle is then emitted
  // once, since stepping by zero would never reach its end.
  if (!(tile > 0.0f)) {
    emit(middle);
    return;
  }
  // Bounds the number of quads: a length of 1000 with tiles of 2 would need 500, so the tile grows
  // to 1000 / 128 = 7.8125.
  tile = std::max(tile, length / static_cast<float>(kMaxTilesPerAxis));
  for (int i = 0;; ++i) {
    // Each start is computed from the index instead of by adding up tiles, so rounding errors do
    // not accumulate along the row.
    const float a = middle.a + static_cast<float>(i) * tile;
    if (!(a < middle.b)) break;
    const float b = std::min(a + tile, middle.b);
    // A middle from 0 to 25 with tiles of 10 gives 0 to 10, 10 to 20 and 20 to 25, the last
    // showing only the first half of the texture stretch.
    emit(Span{a, b, middle.t0, middle.t0 + (middle.t1 - middle.t0) * (b - a) / tile});
  }
}

void Sliced(const UI::Image& image, const ImageSource& s, const Rect& rect, std::vector<ImageQuad>& out, bool tiled) {
  const UvRect uv = SpriteUv(s);
  const SpriteBorder& b = s.border;
  // Borders are in texture pixels. They are scaled by unitsPerPixel for the local layout, but
  // divided by the texture size for the texture coordinates below.
  const Borders bx = FitBorders(b.left * s.unitsPerPixel, b.right * s.unitsPerPixel, rect.width);
  const Borders by = FitBorders(b.bottom * s.unitsPerPixel, b.top * s.unitsPerPixel, rect.height);
  const auto xs = SliceAxis(rect.XMin(), rect.XMax(), bx, uv.u0, uv.u1, b.left / s.textureWidth,
                            b.right / s.textureWidth);
  const auto ys = SliceAxis(rect.YMin(), rect.YMax(), by, uv.v0, uv.v1, b.bottom / s.textureHeight,
                            b.top / s.textureHeight);
  // Natural size of the sprite's middle part: 64 pixels wide with borders of 8 on both sides at
  // 0.5 units per pixel makes tiles 24 units wide.
  const float tileWidth = (s.pixels.width - b.left - b.right) * s.unitsPerPixel;
  const float tileHeight = (s.pixels.height - b.bottom - b.top) * s.unitsPerPixel;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Without a filled centre only the frame of eight pieces remains.
      if (row == 1 && column == 1 && !image.FillCenter()) continue;
      if (!tiled) {
        Push(out, xs[column], ys[row]);
        continue;
      }
      // Edges tile along their length, the centre along both axes.
      const auto eachX = [&](auto&& emit) {
        if (column == 1) {
          TileSpan(xs[1], tileWidth, emit);
        } else {
          emit(xs[column]);
        }
      };
      const auto eachY = [&](auto&& emit) {
        if (row == 1) {
          TileSpan(ys[1], tileHeight, emit);
        } else {
          emit(ys[row]);
        }
      };
      // Crosses the spans of both axes: a corner gives one quad, an edge one row or column of
      // tiles, the centre a grid.
      eachY([&](const Span& y) { eachX([&](const Span& x) { Push(out, x, y); }); });
    }
  }
}

// Cuts the texture by the same share as the rectangle, so the fill uncovers the sprite without
// squeezing it. On 0 to 200 an amount of 0.25 gives 0 to 50 with the first quarter of the texture,
// or 150 to 200 with the last quarter when filling from the high end.
void Linear(const UI::Image& image, const Rect& rect, const UvRect& uv, std::vector<ImageQuad>& out) {
  const float amount = image.FillAmount();
  const bool fromHigh = image.FillOrigin() != 0;
  const auto cut = [&](float from, float to, float t0, float t1) {
    if (!fromHigh) return Span{from, from + (to - from) * amount, t0, t0 + (t1 - t0) * amount};
    return Span{to - (to - from) * amount, to, t1 - (t1 - t0) * amount, t1};
  };
  Span x{rect.XMin(), rect.XMax(), uv.u0, uv.u1};
  Span y{rect.YMin(), rect.YMax(), uv.v0, uv.v1};
  if (image.GetFillMethod() == FillMethod::Horizontal) {
    x = cut(x.a, x.b, x.t0, x.t1);
  } else {
    y = cut(y.a, y.b, y.t0, y.t1);
  }
  Push(out, x, y);
}

// A radial fill's sector: its centre, first direction and signed sweep in
// degrees (negative runs clockwise, local y pointing up).
struct Sector {
  Vector2 centre;
  float start;
  float sweep;
};

Sector RadialSector(const UI::Image& image, const Rect& rect) {
  // Indexes the four-element tables below without a check, so it must be 0 to 3.
  const int origin = image.FillOrigin();
  const float sign = image.FillClockwise() ? -1.0f : 1.0f;
  const float amount = image.FillAmount();
  switch (image.GetFillMethod()) {
    case FillMethod::Radial90: {
      // Corners BottomLeft, TopLeft, TopRight, BottomRight; the diagonal
      // into the rect from each.
      static constexpr std::array<float, 4> kDiagonal{45.0f, -45.0f, -135.0f, 135.0f};
      const std::array<Vector2, 4> corners{rect.Min(), Vector2{rect.XMin(), rect.YMax()}, rect.Max(),
                                           Vector2{rect.XMax(), rect.YMin()}};
      // Half the right angle is taken back from the diagonal so that a full sweep ends on the
      // other side. From the bottom left, clockwise: 45 + 45 = 90 points up, and the sweep of -90
      // turns it to the right.
      return {corners[origin], kDiagonal[origin] - sign * 45.0f, sign * 90.0f * amount};
    }
    case FillMethod::Radial180: {
      // Edges Bottom, Left, Top, Right; the inward normal of each.
      static constexpr std::array<float, 4> kNormal{90.0f, 0.0f, -90.0f, 180.0f};
      const Vector2 c = rect.Center();
      const std::array<Vector2, 4> middles{Vector2{c.x, rect.YMin()}, Vector2{rect.XMin(), c.y},
                                           Vector2{c.x, rect.YMax()}, Vector2{rect.XMax(), c.y}};
      // Starts along the edge itself: from the bottom, clockwise, 90 + 90 = 180 points left, and
      // the sweep passes over the top to the right.
      return {middles[origin], kNormal[origin] - sign * 90.0f, sign * 180.0f * amount};
    }
    default: {
      // Bottom, Left, Top, Right of the centre.
      static constexpr std::array<float, 4> kDirection{-90.0f, 180.0f, 90.0f, 0.0f};
      return {rect.Center(), kDirection[origin], sign * 360.0f * amount};
    }
  }
}

// A convex polygon of at most a wedge's three corners clipped by four sides.
struct Polygon {
  // Clipping a convex polygon by one side adds at most one corner, so three corners and four sides
  // need at most seven places.
  std::array<Vector2, 8> points;
  int count = 0;
};

// Keeps the part of poly where inside(p) >= 0 (a linear function).
template <typename Inside>
Polygon ClipBy(const Polygon& poly, Inside&& inside) {
  Polygon kept;
  for (int i = 0; i < poly.count; ++i) {
    const Vector2 p = poly.points[i];
    const Vector2 q = poly.points[(i + 1) % poly.count];
    const float dp = inside(p), dq = inside(q);
    if (dp >= 0.0f) kept.points[kept.count++] = p;
    // The edge changes sides here, so dp and dq differ and the division is never by zero. An empty
    // polygon skips the loop and stays empty.
    if ((dp >= 0.0f) != (dq >= 0.0f)) {
      const float t = dp / (dp - dq);
      kept.points[kept.count++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
    }
  }
  return kept;
}

// Builds a triangle from the centre and clips it to the rectangle. The angles may run either way,
// but must be at most kPieceDegrees apart: with a wider wedge the chord comes closer to the centre
// and could cut into the rectangle.
Polygon WedgeInRect(Vector2 centre, float a0, float a1, const Rect& rect) {
  // Far enough that the chord between the far corners lies outside rect.
  const float reach = 4.0f * (rect.width + rect.height);
  const auto far = [&](float degrees) {
    return Vector2{centre.x + reach * std::cos(degrees * kDegrees), centre.y + reach * std::sin(degrees * kDegrees)};
  };
  Polygon poly;
  poly.points[0] = centre;
  poly.points[1] = far(a0);
  poly.points[2] = far(a1);
  poly.count = 3;
  poly = ClipBy(poly, [&](Vector2 p) { return p.x - rect.XMin(); });
  poly = ClipBy(poly, [&](Vector2 p) { return rect.XMax() - p.x; });
  poly = ClipBy(poly, [&](Vector2 p) { return p.y - rect.YMin(); });
  return ClipBy(poly, [&](Vector2 p) { return rect.YMax() - p.y; });
}

// Where the horizontal line at y crosses poly: false when it misses.
bool Crossing(const Polygon& poly, float y, float& from, float& to) {
  // Starting from reversed infinities makes a line that meets no edge fail the final comparison.
  from = INFINITY;
  to = -INFINITY;
  for (int i = 0; i < poly.count; ++i) {
    const Vector2 p = poly.points[i];
    const Vector2 q = poly.points[(i + 1) % poly.count];
    // Skips edges lying wholly on one side, and with them horizontal ones, which would divide by
    // zero below.
    if ((p.y <= y) == (q.y <= y)) continue;
    const float x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
    from = std::min(from, x);
    to = std::max(to, x);
  }
  return to > from;
}

void Radial(const UI::Image& image, const Rect& rect, const UvRect& uv, std::vector<ImageQuad>& out) {
  const Sector sector = RadialSector(image, rect);
  constexpr int kMaxPieces = 4;
  std::array<Polygon, kMaxPieces> pieces;
  // An amount of 0.6 of a full turn sweeps 216 degrees, and 216 / 90 = 2.4 gives three pieces of
  // 72. A single wedge that wide would not be convex, which Crossing needs to describe a row by
  // one span.
  const int count = std::clamp(static_cast<int>(std::ceil(std::fabs(sector.sweep) / kPieceDegrees)), 1, kMaxPieces);
  for (int i = 0; i < count; ++i) {
    const float a0 = sector.start + sector.sweep * static_cast<float>(i) / static_cast<float>(count);
    const float a1 = sector.start + sector.sweep * static_cast<float>(i + 1) / static_cast<float>(count);
    pieces[i] = WedgeInRect(sector.centre, a0, a1, rect);
  }
  // Texture coordinates follow the position in the whole rectangle, so the sprite stays put while
  // the sector uncovers it.
  const auto uAt = [&](float x) { return uv.u0 + (uv.u1 - uv.u0) * (x - rect.XMin()) / rect.width; };
  const auto vAt = [&](float y) { return uv.v0 + (uv.v1 - uv.v0) * (y - rect.YMin()) / rect.height; };
  const float band = rect.height / static_cast<float>(kRadialBands);
  for (int row = 0; row < kRadialBands; ++row) {
    const float y0 = rect.YMin() + band * static_cast<float>(row);
    // The last row ends exactly on the top edge, whatever rounding the band height carries.
    const float y1 = row + 1 == kRadialBands ? rect.YMax() : y0 + band;
    const float middle = (y0 + y1) * 0.5f;
    // The pieces' spans on this row, sorted and joined where they touch.
    std::array<Span, kMaxPieces> spans;
    int found = 0;
    for (int i = 0; i < count; ++i) {
      float from = 0.0f, to = 0.0f;
      if (Crossing(pieces[i], middle, from, to)) spans[found++] = {from, to, 0.0f, 0.0f};
    }
    // Insertion sort: there are at most kMaxPieces.
    for (int i = 1; i < found; ++i) {
      for (int j = i; j > 0 && spans[j].a < spans[j - 1].a; --j) std::swap(spans[j], spans[j - 1]);
    }
    // Neighbouring pieces compute their shared ray separately and can differ by rounding; the
    // tolerance, 0.02 for a width of 200, joins them into one quad without a seam.
    const float touch = rect.width * 1e-4f;
    for (int i = 0; i < found;) {
      Span joined = spans[i++];
      while (i < found && spans[i].a <= joined.b + touch) joined.b = std::max(joined.b, spans[i++].b);
      Push(out, {joined.a, joined.b, uAt(joined.a), uAt(joined.b)}, {y0, y1, vAt(y0), vAt(y1)});
    }
  }
}

}  // namespace

void BuildImageGeometry(const UI::Image& image, const ImageSource& source, const Rect& rect,
                        std::vector<ImageQuad>& out) {
  const UvRect uv = SpriteUv(source);
  const Type type = image.GetType();
  // Sliced and tiled images keep the full rectangle, as their borders and middle adapt to it.
  const bool keepAspect = image.PreserveAspect() && (type == Type::Simple || type == Type::Filled);
  const Rect area = keepAspect ? KeepAspect(rect, source.pixels) : rect;
  // Radial divides by both extents, so empty or NaN areas must stop here.
  if (!(area.width > 0.0f) || !(area.height > 0.0f)) return;
  switch (type) {
    case Type::Sliced:
    case Type::Tiled:
      Sliced(image, source, area, out, type == Type::Tiled);
      return;
    case Type::Filled:
      if (!(image.FillAmount() > 0.0f)) return;
      if (image.GetFillMethod() == FillMethod::Horizontal || image.GetFillMethod() == FillMethod::Vertical) {
        Linear(image, area, uv, out);
      } else if (image.FillAmount() >= 1.0f) {
        // A complete radial fill covers the whole area, so one quad replaces the rows.
        Push(out, {area.XMin(), area.XMax(), uv.u0, uv.u1}, {area.YMin(), area.YMax(), uv.v0, uv.v1});
      } else {
        Radial(image, area, uv, out);
      }
      return;
    case Type::Simple:
      Push(out, {area.XMin(), area.XMax(), uv.u0, uv.u1}, {area.YMin(), area.YMax(), uv.v0, uv.v1});
      return;
  }
}

}  // namespace coil
