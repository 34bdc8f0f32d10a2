/*
 * Holds the images that markup names, and parses the text lazily: a changed text, colour or font
 * size is noticed by the next Lines call, which then parses again.
 */
#include "engine/ui/RichText.h"

#include <stdexcept>

namespace coil::UI {

void RichText::SetImage(const std::string& name, std::shared_ptr<Sprite> sprite) {
  if (!sprite) {
    if (m_images.erase(name) > 0) Changed();
    return;
  }
  // Only a new name can hit the limit; with 256 images held, replacing a known one still works.
  if (m_images.size() >= kMaxImages && m_images.find(name) == m_images.end()) {
    throw std::length_error("RichText.SetImage: more than " + std::to_string(kMaxImages) + " images");
  }
  m_images[name] = std::move(sprite);
  Changed();
}

std::shared_ptr<Sprite> RichText::GetImage(const std::string& name) const {
  const auto found = m_images.find(name);
  return found == m_images.end() ? nullptr : found->second;
}

const std::vector<RichTextMarkup::Line>& RichText::Lines() const {
  if (m_linesSize != FontSize() || m_linesText != GetText() || !(m_linesColor == GetColor())) {
    m_lines = RichTextMarkup::Parse(GetText(), GetColor(), FontSize());
    m_linesText = GetText();
    m_linesColor = GetColor();
    m_linesSize = FontSize();
  }
  return m_lines;
}

}  // namespace coil::UI
