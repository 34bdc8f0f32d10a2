#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace coil {
class OverlayCanvas;
}

namespace coil::Halden {

// Wraps console texts into lines that fit a width, remembering the result
// per distinct text so that a window of a thousand entries is not measured
// again every frame. Lines break at '\n', then before words that would run
// past the width, and inside words longer than a whole line (between UTF-8
// characters). Main thread only.
class ConsoleTextLayout {
public:
  // The lines of text at fontSize pixels within width pixels (no wrapping
  // for a width of zero or less); an empty text is one empty line. The
  // reference stays valid until the cache is dropped: by a call with another
  // width, size or measurer, or by Trim.
  const std::vector<std::string>& Lines(std::string_view text, float width, float fontSize,
                                        const OverlayCanvas& measurer);

  // Forgets everything once it remembers far more texts than entryCount, so
  // the cache stays in step with a trimmed or cleared log.
  void Trim(std::size_t entryCount);
  std::size_t CachedTextCount() const { return m_lines.size(); }

private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  void Wrap(std::string_view paragraph, std::vector<std::string>& out) const;

  std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>> m_lines;
  float m_width = 0.0f;
  float m_fontSize = 0.0f;
  const OverlayCanvas* m_measurer = nullptr;
};

}  // namespace coil::Halden
