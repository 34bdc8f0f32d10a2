#include <string>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace coil::Lua {

void BindUiComponents(Script::Binder& b) {
  b.Class<UI::Text>("UI.Text", "A line of user-interface text.")
      .Base<Component>()
      .Property("text", &UI::Text::GetText, &UI::Text::SetText, "The text.")
      .Property("color", &UI::Text::GetColor, &UI::Text::SetColor, "The text colour.")
      .Property("fontSize", &UI::Text::FontSize, &UI::Text::SetFontSize, "The size; the font's own until set.")
      .Property("font", &UI::Text::GetFont, &UI::Text::SetFont, "The font, or nil for the default one.");

  b.Class<UI::Image>("UI.Image", "A user-interface picture: a sprite tinted by a colour.")
      .Base<Component>()
      .Property("sprite", &UI::Image::GetSprite, &UI::Image::SetSprite, "The sprite, or nil.")
      .Property("color", &UI::Image::GetColor, &UI::Image::SetColor, "The tint.");
}

}  // namespace coil::Lua
