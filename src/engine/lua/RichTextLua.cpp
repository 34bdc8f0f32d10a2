/*
 * Gives Lua both the rich-text component and the markup reader behind it. Parsing turns a markup
 * string, a base colour and a base size into lines of runs, each a stretch of text or an inline
 * image. Scripts can parse without a component, or read a component's own lines and assign sprites
 * to the image names.
 */
#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextMarkup.h"

namespace coil::Lua {

void BindRichText(Script::Binder& b) {
  using UI::RichText;
  using UI::RichTextRun;
  b.Enum<RichTextRun::Kind>("UI.RichTextRun.Kind", "What a rich-text run is.")
      .Value("Text", RichTextRun::Kind::Text, "Text in one colour and size.")
      .Value("Image", RichTextRun::Kind::Image, "An inline image.");
  // The kind decides how to read the other fields, so check it first. Parsing "a<img=coin>" gives
  // a Text run holding "a" and then an Image run whose text is the name "coin" and whose size is a
  // height.
  b.Value<RichTextRun>("UI.RichTextRun", "One piece of a rich-text line.")
      .Field("kind", &RichTextRun::kind, "Text or Image (UI.RichTextRun.Kind).")
      .Field("text", &RichTextRun::text, "The text, or the image's name.")
      .Field("color", &RichTextRun::color, "The text's colour.")
      .Field("size", &RichTextRun::size, "The font size, or the image's height.");
  using UI::RichTextMarkup;
  // No constructor is bound, so scripts use the statics alone. The limits are returned by value
  // from lambdas, which spares the binder a pointer to each constant.
  b.Class<RichTextMarkup>("UI.RichTextMarkup",
                          "The reader of rich-text markup: <color=#RRGGBB[AA]>, <size=N> and <img=name> tags, "
                          "nested; a tag that is not well formed stays in the text as written.")
      .Static("Parse", &RichTextMarkup::Parse, "Reads markup with a base colour and size into lines of UI.RichTextRun.",
              Script::Params{"markup", "baseColor", "baseSize"})
      .Static(
          "PlainText", [](std::string_view markup) { return RichTextMarkup::PlainText(markup); },
          "The markup's text without its tags (images left out).", Script::Params{"markup"})
      .StaticProperty(
          "maxLength", [] { return RichTextMarkup::kMaxLength; }, "Bytes of markup read; the rest is cut off.")
      .StaticProperty(
          "maxDepth", [] { return RichTextMarkup::kMaxDepth; }, "Tags open at once; one beyond shows as text.")
      .StaticProperty(
          "maxSize", [] { return RichTextMarkup::kMaxSize; }, "Largest font size a <size=N> tag may set.");
  // An image tag carries just a name; SetImage links that name to a sprite for this component.
  b.Class<RichText>("UI.RichText",
                    "A UI.Text whose text carries inline <color=#RRGGBB[AA]>, <size=N> and <img=name> tags; a tag "
                    "that is not well formed shows as written.")
      .Base<UI::Text>()
      .Property("plainText", &RichText::PlainText, "The text without its tags.")
      .Method("SetImage", &RichText::SetImage, "The sprite an <img=name> tag shows (nil: none).",
              Script::Params{"name", "sprite"})
      .Method("GetImage", &RichText::GetImage, "The sprite of an image name, or nil.", Script::Params{"name"})
      .Method("ClearImages", &RichText::ClearImages, "Forgets every image.")
      .Method("GetLines", &RichText::Lines, "The markup read into lines, each a table of UI.RichTextRun.")
      .Static(
          "Parse",
          [](std::string_view markup, const Color& color, int size) {
            // Forwards to the markup reader, so this Parse and the one on UI.RichTextMarkup give
            // the same result for the same input.
            return UI::RichTextMarkup::Parse(markup, color, size);
          },
          "Reads markup with a base colour and size into lines of UI.RichTextRun.",
          Script::Params{"markup", "color", "size"});
}

}  // namespace coil::Lua
