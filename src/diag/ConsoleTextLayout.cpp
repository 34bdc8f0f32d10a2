/*
 * Lines serves a text from the cache or, on a miss, splits it at newlines and hands each paragraph
 * to Wrap, which appends its lines to one shared vector. The cache is keyed by the text alone, so
 * the width, font size and measurer it was built for are kept beside it, and a change in one of
 * them empties it. Wrap reads those same members, so Lines must store them first.
 */
#include "diag/ConsoleTextLayout.h"

#include <algorithm>

#include "engine/IRenderer.h"

namespace coil::Halden {
namespace {

// Length of the UTF-8 character starting at text[0] (1 for a stray byte).
std::size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence cut short by the end of the text counts as single bytes, so a caller stepping by
  // this length moves on by at least one byte and stays inside the text.
  if (length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

const std::vector<std::string>& ConsoleTextLayout::Lines(std::string_view text, float width, float fontSize,
                                                         const OverlayCanvas& measurer) {
  if (width != m_width || fontSize != m_fontSize || &measurer != m_measurer) {
    m_lines.clear();
    m_width = width;
    m_fontSize = fontSize;
    m_measurer = &measurer;
  }
  // References to map values survive later insertions, so asking for a stack trace's lines does
  // not disturb the lines of its message.
  if (auto found = m_lines.find(text); found != m_lines.end()) return found->second;

  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (paragraph.ends_with('\r')) paragraph.remove_suffix(1);
    // A trailing newline adds an empty line: "a\n" becomes "a" and "".
    Wrap(paragraph, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return m_lines.emplace(std::string(text), std::move(lines)).first->second;
}

void ConsoleTextLayout::Wrap(std::string_view paragraph, std::vector<std::string>& out) const {
  if (m_width <= 0.0f) {
    out.emplace_back(paragraph);
    return;
  }
  const auto measure = [this](std::string_view piece) { return m_measurer->MeasureText(piece, m_fontSize).x; };
  std::string line;
  float lineWidth = 0.0f;
  const auto breakLine = [&] {
    out.push_back(std::move(line));
    line.clear();
    lineWidth = 0.0f;
  };
  // Each step takes one word together with the spaces before it; the spaces
  // at a break are dropped.
  std::size_t at = 0;
  while (at < paragraph.size()) {
    const std::size_t wordStart = paragraph.find_first_not_of(' ', at);
    if (wordStart == std::string_view::npos) {
      line += paragraph.substr(at);
      break;
    }
    const std::size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
    const std::string_view spaces = paragraph.substr(at, wordStart - at);
    const std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
    at = wordEnd;
    const float spacesWidth = spaces.empty() ? 0.0f : measure(spaces);
    const float wordWidth = measure(word);
    // With a width of 100, a line at 60, a space of 5 and a word of 40 make 105, so the word opens
    // the next line at width 40 without its space.
    if (lineWidth + spacesWidth + wordWidth <= m_width) {
      line += spaces;
      line += word;
      lineWidth += spacesWidth + wordWidth;
      continue;
    }
    if (!line.empty()) breakLine();
    if (wordWidth <= m_width) {
      line = word;
      lineWidth = wordWidth;
      continue;
    }
    // A word wider than a whole line is cut between characters.
    for (std::size_t i = 0; i < word.size();) {
      const std::string_view character = word.substr(i, CharacterLength(word.substr(i)));
      const float characterWidth = measure(character);
      // The check for an empty line lets a character wider than the whole width stand on its own
      // without a blank line before it.
      if (!line.empty() && lineWidth + characterWidth > m_width) breakLine();
      line += character;
      lineWidth += characterWidth;
      i += character.size();
    }
  }
  // This push also runs for an empty paragraph, which keeps blank lines in the output.
  out.push_back(std::move(line));
}

void ConsoleTextLayout::Trim(std::size_t entryCount) {
  // An entry needs at most two texts, message and stack trace, so 1000 entries allow 2064 cached
  // texts before all are dropped.
  if (m_lines.size() > 2 * entryCount + 64) m_lines.clear();
}

}  // namespace coil::Halden
