// Common.Escape and Common.Unescape on any text: escaping yields only the
// kept ASCII characters and escapes; unescaping an escaped text gives the
// text back when it is valid UTF-8 (and its repaired form otherwise, which
// escapes back to itself); unescaping anything yields valid UTF-8 and leaves
// text without "%" as it is.

#include <cstdint>
#include <string>
#include <string_view>

#include "res/Common.h"
#include "support/FuzzSupport.h"

namespace {

bool IsEscapeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("@*_+-./%").find(c) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using coil::Common;
  using coil::fuzz::IsValidUtf8;
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string escaped = Common::Escape(text);
  for (const char c : escaped) {
    COIL_FUZZ_CHECK(IsEscapeCharacter(c), "Escape wrote the character " + std::to_string(static_cast<int>(c)));
  }
  const std::string back = Common::Unescape(escaped);
  COIL_FUZZ_CHECK(IsValidUtf8(back), "Unescape(Escape(text)) is not valid UTF-8");
  if (IsValidUtf8(text)) {
    COIL_FUZZ_CHECK(back == text, "Unescape(Escape(text)) differs from the text: \"" + escaped + "\"");
  } else {
    COIL_FUZZ_CHECK(Common::Unescape(Common::Escape(back)) == back, "the repaired text does not survive escaping");
  }

  const std::string unescaped = Common::Unescape(text);
  COIL_FUZZ_CHECK(IsValidUtf8(unescaped), "Unescape yields invalid UTF-8");
  if (text.find('%') == std::string::npos && IsValidUtf8(text)) {
    COIL_FUZZ_CHECK(unescaped == text, "Unescape changed a text without escapes");
  }
  COIL_FUZZ_CHECK(Common::Unescape(Common::Escape(unescaped)) == unescaped,
                  "an unescaped text does not survive escaping");
  return 0;
}
