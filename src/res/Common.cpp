/*
 * Helpers for text, pixels and nodes, without state of their own. Text work goes through local
 * converters: UTF-8 is decoded to code points, which become UTF-16 units for Escape and Unescape,
 * or are written out again as UTF-8 for RemoveBOMRetString. Malformed sequences are replaced there
 * rather than rejected. The node and texture helpers log a missing object or a bad scale and give
 * up.
 */
#include "res/Common.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "diag/Log.h"
#include "engine/NodeSingleton.h"

namespace coil {
namespace {

constexpr char kModule[] = "Common";
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input
// (stray, overlong, surrogate or truncated sequences) yields U+FFFD for
// its first byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  // The caller must pass i < text.size(). Every path advances i by at least one, which is what
  // ends the callers' loops.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length = 0;
  char32_t code = 0;
  // The lead byte's high bits give the length, its low bits the first part of the code. E2 82 AC
  // has length 3 and builds up 0x2, 0x82, 0x20AC.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is decoded in its own right:
      // C3 41 gives U+FFFD and then A.
      ++i;
      return kReplacement;
    }
    code = (code << 6) | (next & 0x3F);
  }
  // Smallest code for each length, indexed by the length; anything lower is overlong, such as C0
  // 80, which decodes to 0 where the minimum is 0x80.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<std::size_t>(length);
  return code;
}

// Writes 1 to 4 bytes, with six bits in each byte after the first. Surrogates must not be passed;
// DecodeUtf8 and ToUtf8 replace them beforehand.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t code = DecodeUtf8(text, i);
    if (code >= 0x10000) {
      // Codes above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600, whose upper and lower
      // ten bits give D83D DE00.
      const char32_t v = code - 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
  }
  return units;
}

// Unpaired surrogates have no UTF-8 form and become U+FFFD.
std::string ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // A high surrogate is paired only if a low one follows; the bounds test comes first so that
    // nothing is read past the last unit.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string DecodeUtf8Text(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < raw.size();) AppendUtf8(out, DecodeUtf8(raw, i));
  return out;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

bool HasBom(const Common::Bytes& buffer) {
  return buffer.size() > 3 && buffer[0] == 0xEF && buffer[1] == 0xBB && buffer[2] == 0xBF;
}

}  // namespace

Component* Common::AddRUVGameObject(std::string_view objName, std::string_view compName) {
  std::string error;
  Component* component = FindOrAddChildComponent("RUV", objName, compName, &error);
  if (component == nullptr) Halden::Log::Error("[Common.AddRUVGameObject]: " + error, kModule);
  return component;
}

// Copies the bytes as they are, without checking that they form valid UTF-8.
Common::Bytes Common::GetBytesUTF8(std::string_view str) { return Bytes(str.begin(), str.end()); }

std::optional<Common::Bytes> Common::RemoveBOMRetByte(std::optional<Bytes> buffer) {
  // The parameter is taken by value, so a buffer without the mark is moved out, not copied.
  if (!buffer || !HasBom(*buffer)) return buffer;
  return Bytes(buffer->begin() + 3, buffer->end());
}

std::optional<std::string> Common::RemoveBOMRetString(const std::optional<Bytes>& buffer) {
  if (!buffer) return std::nullopt;
  const std::size_t skip = HasBom(*buffer) ? 3 : 0;
  return DecodeUtf8Text(buffer->data() + skip, buffer->size() - skip);
}

std::string Common::Escape(std::string_view s) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  static constexpr std::string_view kKept = "@*_+-./";
  std::string out;
  out.reserve(s.size() * 3);
  // A character above U+FFFF is two units and so gives two %u groups. A space gives %20, U+20AC
  // gives %u20AC.
  for (const char16_t unit : ToUtf16(s)) {
    const unsigned hi = unit >> 8;
    const unsigned lo = unit & 0xFF;
    if (hi != 0) {
      out += "%u";
      out += kDigits[hi >> 4];
      out += kDigits[hi & 0xF];
      out += kDigits[lo >> 4];
      out += kDigits[lo & 0xF];
    } else if ((lo >= 'a' && lo <= 'z') || (lo >= 'A' && lo <= 'Z') || (lo >= '0' && lo <= '9') ||
               kKept.find(static_cast<char>(lo)) != std::string_view::npos) {
      out += static_cast<char>(lo);
    } else {
      out += '%';
      out += kDigits[lo >> 4];
      out += kDigits[lo & 0xF];
    }
  }
  return out;
}

std::string Common::Unescape(std::string_view s) {
  if (s.empty()) return {};
  const std::u16string units = ToUtf16(s);
  const std::size_t n = units.size();
  std::u16string out;
  out.reserve(n);
  // p is where the search for the next percent sign goes on, c the start of the text not yet
  // copied. A malformed escape moves p alone, so its characters are copied later: in %zz%41 the
  // first three stay and the rest becomes A.
  std::size_t p = 0;
  std::size_t c = 0;
  while (true) {
    const std::size_t i = units.find(u'%', p);
    if (i == std::u16string::npos) break;
    p = i + 1;
    if (p == n) break;
    if (units[p] == u'u') {
      // The last of the four digits sits at i + 5 and must lie inside the text; otherwise the
      // search ends and the tail is copied below.
      if (i + 5 >= n) break;
      const int h1 = HexValue(units[i + 2]), h2 = HexValue(units[i + 3]);
      const int h3 = HexValue(units[i + 4]), h4 = HexValue(units[i + 5]);
      if (h1 < 0 || h2 < 0 || h3 < 0 || h4 < 0) continue;
      out.append(units, c, i - c);
      out.push_back(static_cast<char16_t>((h1 << 12) | (h2 << 8) | (h3 << 4) | h4));
      p = c = i + 6;
    } else {
      if (i + 2 >= n) break;
      const int h1 = HexValue(units[i + 1]), h2 = HexValue(units[i + 2]);
      if (h1 < 0 || h2 < 0) continue;
      out.append(units, c, i - c);
      out.push_back(static_cast<char16_t>((h1 << 4) | h2));
      p = c = i + 3;
    }
  }
  out.append(units, c, n - c);
  // Converting only at the end lets two escapes join into one character: %uD83D%uDE00 gives
  // U+1F600.
  return ToUtf8(out);
}

bool Common::IsHexString(std::string_view str) {
  return std::all_of(str.begin(), str.end(), [](char ch) { return HexValue(static_cast<unsigned char>(ch)) >= 0; });
}

void Common::SetPixelTexture2D(Texture* dstTex, Texture* srcTex, int tWidth, int bgW, int bgH, float sY,
                               int scale) {
  if (dstTex == nullptr || srcTex == nullptr) {
    Halden::Log::Error("[Common.SetPixelTexture2D]: a texture is missing", kModule);
    return;
  }
  // A scale of 0 would divide by zero below and keep the loops from advancing.
  if (scale < 1) {
    Halden::Log::Error("[Common.SetPixelTexture2D]: the scale must be at least 1, not " + std::to_string(scale),
                       kModule);
    return;
  }
  // One 4 x 4 block of the colour; larger scales get a block of their own size.
  const std::size_t entries = std::max<std::size_t>(16, static_cast<std::size_t>(scale) * scale);
  std::vector<Color> block(entries);
  // Truncates towards zero, so -0.5 gives row 0.
  const int sourceRow = static_cast<int>(std::trunc(sY));
  // Steps by whole blocks. With tWidth 8, bgW 4, bgH 4 and scale 2, x takes 4 and 6 and y takes 0
  // and 2, reading source columns 2 and 3. A remainder narrower than scale is not written.
  for (int y = 0; y <= bgH - scale; y += scale) {
    for (int x = tWidth - bgW; x <= tWidth - scale; x += scale) {
      std::fill(block.begin(), block.end(), srcTex->GetPixel(x / scale, sourceRow + y / scale));
      dstTex->SetPixels(x, y, scale, scale, block);
    }
  }
  dstTex->Apply();
}

bool Common::Testure2DResize(Texture* texture, int width, int height, TextureFormat format, bool hasMipMap) {
  if (texture == nullptr) {
    Halden::Log::Error("[Common.Testure2DResize]: the texture is missing", kModule);
    return false;
  }
  return texture->Resize(width, height, format, hasMipMap);
}

}  // namespace coil
