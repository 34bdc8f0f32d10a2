#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/Text.h"

namespace coil::UI {

// User-interface text with inline markup (registered as "UI.RichText"): a
// UI.Text whose text carries colour, size and image tags (RichTextMarkup).
// Images are named in the markup and given by the scripts (SetImage); a
// name without an image takes no room. Lines are placed like UI.Text's: centred on the node, or
// aligned in its RectTransform; runs of a line share their bottom edge.
class RichText : public Text {
public:
  // At most kMaxImages names.
  static constexpr std::size_t kMaxImages = 256;
  void SetImage(const std::string& name, std::shared_ptr<Sprite> sprite);
  std::shared_ptr<Sprite> GetImage(const std::string& name) const;
  void ClearImages() {
    m_images.clear();
    Changed();
  }

  // The markup read with the graphic's colour and the font size; kept until
  // any of them changes.
  const std::vector<RichTextMarkup::Line>& Lines() const;
  std::string PlainText() const { return RichTextMarkup::PlainText(GetText()); }

private:
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_images;

  mutable std::vector<RichTextMarkup::Line> m_lines;
  mutable std::string m_linesText;
  mutable Color m_linesColor;
  mutable int m_linesSize = -1;
};

}  // namespace coil::UI
