/*
 * Turns one UI graphic into textured quads in the node's local units and hands them, with the
 * transform to the target, to a QuadSink. DrawGraphic picks a routine by the graphic's dynamic
 * type, and its result tells whether the sink reported drawing something. The routines get
 * textures and rendered lines through UseTexture and UseLine, which also note them in the cache
 * entry being made; a new drawing path has to do the same, or the entry will not know what it
 * depends on. GraphicLayoutScale reduces the transform to the part of its scale that the quads
 * depend on, so it has to stay in step with how the text routines choose raster sizes.
 */
#include "render/GraphicDrawing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Material.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "render/FontCache.h"
#include "render/ImageGeometry.h"
#include "render/QuadPlacement.h"
#include "render/TextCache.h"
#include "render/TextureCache.h"

namespace coil {
namespace {

constexpr std::string_view kTintProperty = "_Color";

// The pixel size a text of fontSize canvas units renders at under a scale
// (rendered at the size it shows on the target, so it stays sharp under any
// canvas scale or camera zoom); 0 when it shows too small to draw.
int RasterSize(float fontSize, float scale) {
  const float shown = fontSize * scale;
  // Written as a negation so that NaN is rejected too. Font size 20 at scale 1.5 gives 30, and
  // size 400 at scale 2 shows at 800 but is capped to 512. The cap comes before rounding, so a
  // huge value never reaches lround.
  if (!(shown >= 0.5f)) return 0;
  return static_cast<int>(std::lround(std::min(shown, static_cast<float>(FontCache::kMaxPixelSize))));
}

// The texture's copy to draw with, noted as used by the entry being made.
QuadTexture UseTexture(const CanvasPass::Caches& caches, const std::shared_ptr<Texture>& texture) {
  // The revision is stored beside the texture so that a later change of its content can be told
  // from the entry. It is noted even if the texture cache then has nothing to draw with.
  if (caches.uses != nullptr && texture) caches.uses->textures.emplace_back(texture, texture->Revision());
  return caches.textures.Get(texture);
}

// A rendered line of text, noted as used by the entry being made.
const TextCache::Line& UseLine(const CanvasPass::Caches& caches, const FontCache::Face& face, std::string_view text) {
  const TextCache::Line& line = caches.texts.Get(face, text);
  // The line's address is noted, not its content, so the note means something only while the text
  // cache keeps that line.
  if (caches.uses != nullptr && line.Drawable()) caches.uses->lines.push_back(&line);
  return line;
}

// The graphic's colour, tinted by its material's "_Color" when it has one.
Color ShownColor(const UI::Graphic& graphic) {
  Color color = graphic.GetColor();
  if (const auto& material = graphic.GetMaterial(); material && material->HasProperty(kTintProperty)) {
    const Color tint = material->GetColor(kTintProperty);
    // Alpha is multiplied as well, so a tint with zero alpha makes the callers return early and
    // hides the graphic.
    color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  }
  return color;
}

bool DrawImage(const UI::Image& image, const UI::RectTransform* rect, const Affine2D& localToTarget,
               const SDL_Rect& bounds, const CanvasPass::Caches& caches, const QuadSink& sink) {
  const Color color = ShownColor(image);
  if (!image.GetSprite() || color.a <= 0.0f) return false;
  const Sprite& sprite = *image.GetSprite();
  const auto& texture = sprite.GetTexture();
  const QuadTexture drawable = UseTexture(caches, texture);
  if (!drawable) return false;
  Rect area;
  if (rect != nullptr) {
    area = rect->GetRect();
  } else {
    const Vector2 size = image.NaturalSize();
    // Puts the pivot at the node's origin: a 64 x 32 image with its pivot at (0.5, 0.5) covers
    // -32..32 by -16..16.
    area = {-sprite.Pivot().x * size.x, -sprite.Pivot().y * size.y, size.x, size.y};
  }
  const ImageSource source{sprite.TextureRect(), sprite.Border(), static_cast<float>(texture->Width()),
                           static_cast<float>(texture->Height()),
                           UI::Image::kReferencePixelsPerUnit / sprite.PixelsPerUnit()};
  // Reused between calls so that steady frames allocate nothing.
  thread_local std::vector<ImageQuad> pieces;
  // The vector still holds the previous image's pieces. Since it is shared by all calls on a
  // thread and walked below while the sink runs, a sink must not draw another image from within
  // Add.
  pieces.clear();
  BuildImageGeometry(image, source, area, pieces);
  bool drawn = false;
  QuadPlacement quad;
  quad.localToTarget = localToTarget;
  for (const ImageQuad& piece : pieces) {
    quad.local = piece.local;
    quad.u0 = piece.u0;
    quad.u1 = piece.u1;
    quad.v0 = piece.v0;
    quad.v1 = piece.v1;
    // Add stands first in the expression; the other way round, the short circuit would skip the
    // remaining pieces once one was drawn.
    drawn = sink.Add(quad, drawable, color, bounds) || drawn;
  }
  return drawn;
}

bool DrawRawImage(const UI::RawImage& image, const UI::RectTransform* rect, const Affine2D& localToTarget,
                  const SDL_Rect& bounds, const CanvasPass::Caches& caches, const QuadSink& sink) {
  const Color color = ShownColor(image);
  if (!image.GetTexture() || rect == nullptr || color.a <= 0.0f) return false;
  const QuadTexture drawable = UseTexture(caches, image.GetTexture());
  if (!drawable) return false;
  const Rect& uv = image.UvRect();
  QuadPlacement quad;
  quad.local = rect->GetRect();
  // The rectangle goes through unclamped, so coordinates outside 0..1 reach the sink as they are.
  quad.u0 = uv.XMin();
  quad.u1 = uv.XMax();
  quad.v0 = uv.YMin();
  quad.v1 = uv.YMax();
  quad.localToTarget = localToTarget;
  return sink.Add(quad, drawable, color, bounds);
}

// The byte offset of the character at index in text (its end past the last).
std::size_t CharacterOffset(std::string_view text, int index) {
  std::size_t offset = 0;
  for (int seen = 0; offset < text.size(); ++offset) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, and the short circuit keeps them from
    // advancing seen. In "aéb", where é takes two bytes, index 2 is found at offset 3.
    if ((static_cast<unsigned char>(text[offset]) & 0xC0u) != 0x80u && seen++ == index) return offset;
  }
  return text.size();
}

// Counts code points by the same byte test as CharacterOffset; the two must agree, since
// DrawHighlight limits its indices with this count and then turns them into offsets.
int CharacterCount(std::string_view text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

// Pixels from a rendered line's left edge to the character at index.
int PrefixWidth(TTF_Font* font, std::string_view line, int index, int lineWidth) {
  // Both ends of the line are answered without measuring, so a highlight over the whole line
  // matches its quad exactly. Other prefixes are copied, because SDL_ttf needs a terminating zero
  // that a view does not have. A failed measurement counts as 0.
  const std::size_t end = CharacterOffset(line, index);
  if (end == 0) return 0;
  if (end >= line.size()) return lineWidth;
  const std::string prefix(line.substr(0, end));
  int width = 0;
  return TTF_SizeUTF8(font, prefix.c_str(), &width, nullptr) == 0 ? width : 0;
}

// The part of a text's highlight on one line, behind its characters: the
// line's quad narrowed to them. first is the line's first character in the
// whole text.
bool DrawHighlight(const UI::Text& text, const QuadPlacement& lineQuad, std::string_view line, int first,
                   int lineWidth, TTF_Font* font, const SDL_Rect& bounds, const CanvasPass::Caches& caches,
                   const QuadSink& sink) {
  const int count = CharacterCount(line);
  // Moves the highlight, a half-open range over the whole text, into this line. For "ab\ncdef"
  // highlighted from 1 to 5, the first line gets 1..2 ("b"), and the second, whose first is 3,
  // gets 0..2 ("cd").
  const int from = std::max(text.HighlightFrom() - first, 0);
  const int to = std::min(text.HighlightTo() - first, count);
  if (from >= to || caches.blank == nullptr || font == nullptr || lineWidth <= 0) return false;
  const QuadTexture blank = UseTexture(caches, *caches.blank);
  if (!blank) return false;
  const float unitsPerPixel = lineQuad.local.width / static_cast<float>(lineWidth);
  const float x0 = static_cast<float>(PrefixWidth(font, line, from, lineWidth)) * unitsPerPixel;
  const float x1 = static_cast<float>(PrefixWidth(font, line, to, lineWidth)) * unitsPerPixel;
  QuadPlacement quad = lineQuad;
  quad.local = {lineQuad.local.XMin() + x0, lineQuad.local.YMin(), x1 - x0, lineQuad.local.height};
  // The copied quad may carry a line's flipped v coordinates; the blank texture is shown whole
  // instead.
  quad.u0 = quad.v0 = 0.0f;
  quad.u1 = quad.v1 = 1.0f;
  Color color = text.HighlightColor();
  // The division cancels the text's own alpha and leaves the material's: with text alpha 0.5 and
  // tint alpha 0.4, 0.2 / 0.5 scales the highlight by 0.4. The floor prevents a division by zero.
  color.a *= ShownColor(text).a / std::max(text.GetColor().a, 1e-6f);
  return sink.Add(quad, blank, color, bounds);
}

bool DrawText(const UI::Text& text, const UI::RectTransform* rect, const Affine2D& localToTarget,
              const SDL_Rect& bounds, const CanvasPass::Caches& caches, const QuadSink& sink) {
  const std::string_view content = text.GetText();
  const Color color = ShownColor(text);
  if (content.empty() || color.a <= 0.0f) return false;
  const float fontSize = static_cast<float>(text.FontSize());
  const int rasterSize = RasterSize(fontSize, localToTarget.YScale());
  if (rasterSize == 0) return false;
  const FontCache::Face* face = caches.fonts.Get(text.GetFont(), rasterSize);
  if (face == nullptr) return false;
  // Converts rendered pixels back to canvas units, so the layout keeps its size whatever size was
  // rasterised: font size 20 rendered at 30 gives 2/3 unit per pixel.
  const float unitsPerPixel = fontSize / static_cast<float>(rasterSize);

  const auto lineCount = static_cast<float>(std::count(content.begin(), content.end(), '\n') + 1);
  const float lineHeight = static_cast<float>(face->lineHeight) * unitsPerPixel;
  const Rect area = rect != nullptr ? rect->GetRect() : Rect{};
  // Local y points up, and the block of lines is centred as a whole. Three lines of height 24
  // around y = 0 start at 36 and end at -36. A trailing newline counts as one more, empty line.
  float top = area.Center().y + lineCount * lineHeight * 0.5f;
  bool drawn = false;
  const bool highlighted = text.HighlightTo() > text.HighlightFrom();
  int first = 0;
  std::string_view rest = content;
  while (true) {
    const std::size_t end = rest.find('\n');
    const TextCache::Line& line = UseLine(caches, *face, rest.substr(0, end));
    // A line with nothing to draw, such as an empty one, still uses up its height and its
    // characters below.
    if (line.Drawable()) {
      const float width = static_cast<float>(line.width) * unitsPerPixel;
      const float height = static_cast<float>(line.height) * unitsPerPixel;
      QuadPlacement quad;
      float left = area.Center().x - width * 0.5f;
      if (rect != nullptr && text.GetAlignment() == UI::Text::Alignment::Left) left = area.XMin();
      if (rect != nullptr && text.GetAlignment() == UI::Text::Alignment::Right) left = area.XMax() - width;
      quad.local = {left, top - height, width, height};
      // Rendered text is stored top row first.
      quad.v0 = 1.0f;
      quad.v1 = 0.0f;
      quad.localToTarget = localToTarget;
      if (highlighted) {
        // Sent before the line so that the glyphs land on top of it. Its result is not counted in
        // drawn.
        DrawHighlight(text, quad, rest.substr(0, end), first, line.width, face->font, bounds, caches, sink);
      }
      // Set after the highlight has copied the quad, as these sizes describe the rendered line
      // only.
      quad.pixelWidth = line.width;
      quad.pixelHeight = line.height;
      drawn = sink.AddLine(quad, {line.texture, line.raster}, color, bounds, face->font, rest.substr(0, end),
                           line.width) ||
              drawn;
    }
    if (end == std::string_view::npos) break;
    // The 1 stands for the newline, which has an index of its own in the highlight's range.
    first += CharacterCount(rest.substr(0, end)) + 1;
    rest.remove_prefix(end + 1);
    top -= lineHeight;
  }
  return drawn;
}

// Rich text: each line's runs side by side on a shared bottom edge, text
// runs rendered at their own size, image runs as their sprite one em high.
bool DrawRichText(const UI::RichText& text, const UI::RectTransform* rect, const Affine2D& localToTarget,
                  const SDL_Rect& bounds, const CanvasPass::Caches& caches, const QuadSink& sink) {
  if (ShownColor(text).a <= 0.0f) return false;
  const float scale = localToTarget.YScale();
  if (!(scale > 0.0f)) return false;
  const Color tint = ShownColor(text);
  const Color base = text.GetColor();
  // A run's colour, with the material's tint applied as to the whole text.
  const auto shade = [&](const Color& c) {
    // Recovers the material's tint from the text's shown and plain colours, so it can be applied
    // to a run's own colour: 0.2 shown from 0.5 plain is a factor of 0.4.
    const auto factor = [](float tinted, float plain) { return plain > 0.0f ? tinted / plain : tinted; };
    return Color{c.r * factor(tint.r, base.r), c.g * factor(tint.g, base.g), c.b * factor(tint.b, base.b),
                 c.a * factor(tint.a, base.a)};
  };
  // One run as measured by the first pass and drawn by the second; two passes are needed because
  // the start of a line depends on the widths and heights of all its runs. Width and height are
  // canvas units. The pointers are borrowed, so what they point at has to stay in place until the
  // second pass ends.
  struct Placed {
    const UI::RichTextRun* run;
    const FontCache::Face* face = nullptr;
    const TextCache::Line* line = nullptr;
    const Sprite* sprite = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    float unitsPerPixel = 0.0f;
  };
  const auto faceFor = [&](int size, float& unitsPerPixel) -> const FontCache::Face* {
    const int raster = RasterSize(static_cast<float>(size), scale);
    // Here unitsPerPixel is left untouched, so callers may use it only when they get a face.
    if (raster == 0) return nullptr;
    unitsPerPixel = static_cast<float>(size) / static_cast<float>(raster);
    return caches.fonts.Get(text.GetFont(), raster);
  };
  std::vector<std::vector<Placed>> lines;
  std::vector<float> heights;
  float total = 0.0f;
  for (const auto& runs : text.Lines()) {
    std::vector<Placed>& placed = lines.emplace_back();
    float lineHeight = 0.0f;
    float unitsPerPixel = 0.0f;
    // The text's own font size sets the least height of a line, so a line without runs still takes
    // up space; taller runs raise it below.
    if (const FontCache::Face* face = faceFor(text.FontSize(), unitsPerPixel)) {
      lineHeight = static_cast<float>(face->lineHeight) * unitsPerPixel;
    }
    for (const UI::RichTextRun& run : runs) {
      Placed item{&run};
      if (run.kind == UI::RichTextRun::Kind::Image) {
        const auto sprite = text.GetImage(run.text);
        // Also guards the division by the height below. A 64 x 32 sprite in a run of size 20
        // becomes 40 wide and 20 high.
        if (!sprite || sprite->TextureRect().height <= 0.0f) continue;
        item.sprite = sprite.get();
        item.height = static_cast<float>(run.size);
        item.width = item.height * sprite->TextureRect().width / sprite->TextureRect().height;
      } else {
        item.face = faceFor(run.size, item.unitsPerPixel);
        if (item.face == nullptr) continue;
        item.line = &UseLine(caches, *item.face, run.text);
        item.width = static_cast<float>(item.line->width) * item.unitsPerPixel;
        item.height = static_cast<float>(item.face->lineHeight) * item.unitsPerPixel;
      }
      lineHeight = std::max(lineHeight, item.height);
      placed.push_back(item);
    }
    heights.push_back(lineHeight);
    total += lineHeight;
  }
  const Rect area = rect != nullptr ? rect->GetRect() : Rect{};
  // Lines may differ in height, so the block is centred by their sum: heights 24 and 36 around y =
  // 0 start at 30, with bottoms at 6 and -30.
  float top = area.Center().y + total * 0.5f;
  bool drawn = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float bottom = top - heights[i];
    float width = 0.0f;
    for (const Placed& item : lines[i]) width += item.width;
    float left = area.Center().x - width * 0.5f;
    if (rect != nullptr && text.GetAlignment() == UI::Text::Alignment::Left) left = area.XMin();
    if (rect != nullptr && text.GetAlignment() == UI::Text::Alignment::Right) left = area.XMax() - width;
    for (const Placed& item : lines[i]) {
      QuadPlacement quad;
      quad.localToTarget = localToTarget;
      if (item.sprite != nullptr) {
        const auto& texture = item.sprite->GetTexture();
        const QuadTexture drawable = UseTexture(caches, texture);
        if (drawable) {
          const Rect& pixels = item.sprite->TextureRect();
          quad.local = {left, bottom, item.width, item.height};
          // Texture coordinates are the sprite's pixel edges over the texture's size: pixels 64 to
          // 128 of a 256 wide texture give 0.25 to 0.5.
          quad.u0 = pixels.XMin() / static_cast<float>(texture->Width());
          quad.u1 = pixels.XMax() / static_cast<float>(texture->Width());
          quad.v0 = pixels.YMin() / static_cast<float>(texture->Height());
          quad.v1 = pixels.YMax() / static_cast<float>(texture->Height());
          // White keeps the sprite's own colours; of the run's colour only the alpha is used, and
          // the material's tint still applies.
          drawn = sink.Add(quad, drawable, shade(Color{1.0f, 1.0f, 1.0f, item.run->color.a}), bounds) || drawn;
        }
      } else if (item.line->Drawable()) {
        const float height = static_cast<float>(item.line->height) * item.unitsPerPixel;
        quad.local = {left, bottom, item.width, height};
        quad.v0 = 1.0f;
        quad.v1 = 0.0f;
        drawn = sink.AddLine(quad, {item.line->texture, item.line->raster}, shade(item.run->color), bounds,
                             item.face->font, item.run->text, item.line->width) ||
                drawn;
      }
      // Advances even when the run drew nothing, so the runs after it keep their places.
      left += item.width;
    }
    top = bottom;
  }
  return drawn;
}

}  // namespace

std::uint32_t GraphicLayoutScale(const UI::Graphic& graphic, const Affine2D& localToTarget) {
  const std::type_info& type = typeid(graphic);
  // Their quads are laid out without regard to the scale, so 0 stands for every transform.
  if (type == typeid(UI::Image) || type == typeid(UI::RawImage)) return 0;
  if (type == typeid(UI::Text)) {
    const auto& text = static_cast<const UI::Text&>(graphic);
    // Scales that round to the same raster size give the same quads: at font size 20, both 1.5 and
    // 1.51 yield 30.
    return static_cast<std::uint32_t>(RasterSize(static_cast<float>(text.FontSize()), localToTarget.YScale()));
  }
  // Other types, including classes derived from those above since typeid matches exactly, return
  // the bits of the scale itself, so even a tiny change shows. Rich text needs this because its
  // runs have sizes of their own, each rounding at different scales.
  return std::bit_cast<std::uint32_t>(localToTarget.YScale());
}

bool DrawGraphic(const UI::Graphic& graphic, const UI::RectTransform* rect, const Affine2D& localToTarget,
                 const SDL_Rect& bounds, const CanvasPass::Caches& caches, const QuadSink& sink) {
  if (const auto* image = dynamic_cast<const UI::Image*>(&graphic)) {
    return DrawImage(*image, rect, localToTarget, bounds, caches, sink);
  }
  if (const auto* raw = dynamic_cast<const UI::RawImage*>(&graphic)) {
    return DrawRawImage(*raw, rect, localToTarget, bounds, caches, sink);
  }
  // A dynamic_cast also accepts derived classes, so a more derived type has to be tested before
  // its base.
  if (const auto* rich = dynamic_cast<const UI::RichText*>(&graphic)) {
    return DrawRichText(*rich, rect, localToTarget, bounds, caches, sink);
  }
  if (const auto* text = dynamic_cast<const UI::Text*>(&graphic)) {
    return DrawText(*text, rect, localToTarget, bounds, caches, sink);
  }
  return false;
}

}  // namespace coil
