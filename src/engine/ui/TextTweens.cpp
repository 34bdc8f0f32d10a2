/*
 * Builds tweens that drive a text's colour, a counted number or the length of typed-out content.
 * The colour tweens are passed on to GraphicTweens; the other two animate a float and turn it into
 * a string in their setter. Each setter owns its state through a shared pointer and reaches the
 * text through a Handle, so it does nothing once the text is gone. The text is set only when the
 * string differs from the one it shows.
 */
#include "engine/ui/TextTweens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/GraphicTweens.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/Text.h"

namespace coil::UI::TextTweens {
namespace {

constexpr std::string_view kNumberMark = "{}";
// A character shows once the typed count reaches it give or take the
// rounding of the eased count (n x k / n may come out just under k).
constexpr float kTypedSlack = 1e-3f;

TweenManager* ManagerOf(const Text& text) { return TweenManager::Of(text.GetEngine()); }

// UTF-8 bytes of the form 10xxxxxx continue a character; any other byte starts one.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }

// What a counting tween writes: the format, and the text it builds each
// frame (kept, so that a frame whose text is unchanged allocates nothing).
struct Counting {
  std::string format;
  int decimals = 0;
  std::string shown;
};

// Rounds before printing, since to_chars alone would settle exact ties differently: 1.25 with one
// decimal becomes 12.5, then 13, then 1.3, where to_chars would print 1.2.
void Format(Counting& counting, float value) {
  const double scale = std::pow(10.0, counting.decimals);
  double rounded = std::round(static_cast<double>(value) * scale) / scale;
  if (rounded == 0.0) rounded = 0.0;  // no "-0"
  // Large enough for any finite float: 39 digits before the point, a sign, the point and up to 9
  // decimals make 50.
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, counting.decimals);
  const std::string_view number(digits, result.ec == std::errc{} ? static_cast<std::size_t>(result.ptr - digits) : 0);
  counting.shown.clear();
  std::string_view rest = counting.format;
  std::size_t mark = rest.find(kNumberMark);
  if (mark == std::string_view::npos) {
    counting.shown.assign(number);
    return;
  }
  // rest moves past each mark, so inserted digits are not searched again: "{} / {}" with 7 gives
  // "7 / 7".
  while (mark != std::string_view::npos) {
    counting.shown.append(rest.substr(0, mark)).append(number);
    rest.remove_prefix(mark + kNumberMark.size());
    mark = rest.find(kNumberMark);
  }
  counting.shown.append(rest);
}

// What a typing tween shows: the content, and the bytes of it shown with k
// characters typed (ends[k]; tags that follow a character come with it).
struct Typing {
  std::string content;
  std::vector<std::size_t> ends;
};

// Records where each prefix may end without cutting a character or a tag. If the markup knows b,
// "<b>hé</b>" gives ends 3, 4 and 10: the opening tag shows from the start, é takes two bytes, and
// the closing tag comes with it.
std::shared_ptr<const Typing> Plan(std::string_view content, bool rich) {
  auto typing = std::make_shared<Typing>();
  typing->content = content;
  const std::vector<RichTextMarkup::Span> tags = rich ? RichTextMarkup::Tags(content) : std::vector<RichTextMarkup::Span>{};
  std::size_t tag = 0;
  std::size_t at = 0;
  // Takes all tags that begin at the current byte, so adjacent ones are passed together. This
  // relies on the tags being in order of position.
  const auto skipTags = [&] {
    while (tag < tags.size() && tags[tag].begin == at) at = tags[tag++].end;
  };
  skipTags();
  // Entry 0 is present even for empty content, so ends.size() - 1 cannot wrap below zero.
  typing->ends.push_back(at);
  while (at < content.size()) {
    ++at;
    while (at < content.size() && IsContinuationByte(content[at])) ++at;
    skipTags();
    typing->ends.push_back(at);
  }
  return typing;
}

}  // namespace

Tween ColorTo(Text& text, const Color& to, float duration) { return GraphicTweens::ColorTo(text, to, duration); }

Tween FadeTo(Text& text, float alpha, float duration) { return GraphicTweens::FadeTo(text, alpha, duration); }

Tween CountTo(Text& text, float from, float to, float duration, int decimals, std::string_view format) {
  TweenManager* manager = ManagerOf(text);
  if (manager == nullptr) return {};
  auto counting = std::make_shared<Counting>();
  // Copied into a string, as the caller's view may end before the tween does.
  counting->format = format;
  counting->decimals = std::clamp(decimals, 0, kMaxDecimals);
  const Handle<Text> handle(&text);
  return manager->FloatTo(
      [from] { return from; },
      [handle, counting](float value) {
        Text* live = handle.Get();
        if (live == nullptr) return;
        Format(*counting, value);
        // SetText takes its string by value, so comparing first avoids a copy on frames where the
        // number looks the same.
        if (live->GetText() != counting->shown) live->SetText(counting->shown);
      },
      to, duration, &text);
}

Tween TypeText(Text& text, std::string_view content, float duration) {
  TweenManager* manager = ManagerOf(text);
  if (manager == nullptr) return {};
  // Only a RichText has its tags skipped; on a plain Text they are typed out as ordinary
  // characters.
  std::shared_ptr<const Typing> typing = Plan(content, dynamic_cast<const RichText*>(&text) != nullptr);
  const auto characters = static_cast<float>(typing->ends.size() - 1);
  const Handle<Text> handle(&text);
  return manager->FloatTo(
      [] { return 0.0f; },
      [handle, typing](float typed) {
        Text* live = handle.Get();
        if (live == nullptr) return;
        // The count is held to 0 .. last because easing may overshoot and a negative or non-finite
        // float must not be converted to an unsigned integer. With the slack, 2.9995 already shows
        // 3 characters.
        const std::size_t last = typing->ends.size() - 1;
        const std::size_t count =
            typed <= 0.0f || !std::isfinite(typed) ? 0 : std::min(static_cast<std::size_t>(typed + kTypedSlack), last);
        const std::string_view shown(typing->content.data(), typing->ends[count]);
        if (live->GetText() != shown) live->SetText(std::string(shown));
      },
      characters, duration, &text);
}

}  // namespace coil::UI::TextTweens
