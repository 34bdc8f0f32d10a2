/*
 * Draws overlay rectangles and text, and measures text, in pixels counted upwards from the bottom.
 * Each draw flips y against m_size, which therefore has to match the target before anything is
 * drawn, and then goes to the software rasteriser if there is one, else to SDL. DrawText and
 * MeasureText share the same line splitting and font lookup, so a measured block agrees with what
 * is drawn.
 */
#include "render/SdlOverlayCanvas.h"

#include <algorithm>
#include <cmath>

#include "render/QuadPlacement.h"

namespace coil {
namespace {

// Calls visit(line, index) for each line of text split at newlines.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  // An empty text still gives one empty line, and "a\n" gives "a" and "", so a trailing newline
  // adds to the measured height.
  int index = 0;
  while (true) {
    const std::size_t end = text.find('\n');
    visit(text.substr(0, end), index++);
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

// Needs a rasteriser, so it is called only after m_raster was checked. The target is asked for
// each time because it can be replaced between frames.
SDL_Rect SdlOverlayCanvas::WholeTarget() const {
  SDL_Surface* target = m_raster->Target();
  return {0, 0, target->w, target->h};
}

const FontCache::Face* SdlOverlayCanvas::FaceFor(float size) const {
  // Written as a negation so that NaN is refused too. From 0.5 up, rounding gives at least 1
  // pixel; sizes above 4096 are capped.
  if (!(size >= 0.5f)) return nullptr;
  return m_fonts.Get(nullptr, static_cast<int>(std::lround(std::min(size, 4096.0f))));
}

void SdlOverlayCanvas::FillRect(const Rect& pixels, const Color& color) {
  if (!(pixels.width > 0.0f) || !(pixels.height > 0.0f)) return;
  if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
  const SDL_Color c = ToSdlColor(color);
  // The top edge in target rows: with a height of 720, y = 10 and height = 20 give 690.
  const SDL_FRect rect{pixels.x, m_size.y - pixels.y - pixels.height, pixels.width, pixels.height};
  if (m_raster != nullptr) {
    m_raster->FillRect(rect, c, WholeTarget());
    return;
  }
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(m_renderer, &rect);
}

void SdlOverlayCanvas::DrawText(Vector2 position, std::string_view text, const Color& color, float size) {
  const FontCache::Face* face = FaceFor(size);
  if (face == nullptr || text.empty() || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
  const SDL_Color c = ToSdlColor(color);
  ForEachLine(text, [&](std::string_view line, int index) {
    const TextCache::Line& rendered = m_texts.Get(*face, line);
    // Leaves only this line out; the lines after it are still drawn.
    if (!rendered.Drawable()) return;
    // position.y is the first line's baseline. On a 720 pixel target with y = 100 and an ascent of
    // 15, the first line's top is at row 605.
    const float baseline = position.y - static_cast<float>(index * face->lineHeight);
    const SDL_FRect rect{position.x, m_size.y - baseline - static_cast<float>(face->ascent),
                         static_cast<float>(rendered.width), static_cast<float>(rendered.height)};
    if (m_raster != nullptr) {
      if (rendered.raster == nullptr) return;
      // Rendered text is stored top row first, as the target.
      const float right = rect.x + rect.w, bottom = rect.y + rect.h;
      m_raster->DrawQuad(*rendered.raster, {SDL_FPoint{rect.x, rect.y}, {right, rect.y}, {right, bottom}, {rect.x, bottom}},
                         {SDL_FPoint{0, 0}, {1, 0}, {1, 1}, {0, 1}}, c, WholeTarget());
      return;
    }
    SDL_SetTextureColorMod(rendered.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(rendered.texture, c.a);
    SDL_RenderCopyF(m_renderer, rendered.texture, nullptr, &rect);
    // Lines are shared with canvas texts, which tint through vertex colours;
    // no tint is left behind for renderers that would apply it there too.
    SDL_SetTextureColorMod(rendered.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(rendered.texture, 255);
  });
}

Vector2 SdlOverlayCanvas::MeasureText(std::string_view text, float size) const {
  const FontCache::Face* face = FaceFor(size);
  float width = 0.0f;
  int lines = 0;
  ForEachLine(text, [&](std::string_view line, int) {
    ++lines;
    float lineWidth = static_cast<float>(line.size()) * size * 0.6f;
    if (face != nullptr) {
      // SDL_ttf wants a terminated string, which a string_view does not promise; the member buffer
      // keeps its capacity between calls.
      m_scratch.assign(line);
      int measured = 0;
      const bool ok = TTF_SizeUTF8(face->font, m_scratch.c_str(), &measured, nullptr) == 0;
      lineWidth = ok ? static_cast<float>(measured) : 0.0f;
    }
    width = std::max(width, lineWidth);
  });
  const float lineHeight = face != nullptr ? static_cast<float>(face->lineHeight) : std::max(size, 0.0f);
  return {width, lineHeight * static_cast<float>(lines)};
}

}  // namespace coil
