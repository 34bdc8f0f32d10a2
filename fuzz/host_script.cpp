// A desktop host script (coil --host-script FILE): JSON from outside. Every
// text is either refused with one line or read into a script whose every
// rule can be sent: a message name, a node, a trigger (a method or a frame)
// and a body, all within the bounds.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/HostScript.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<coil::HostScript> script = coil::HostScript::Parse(text, error);
  if (!script) {
    COIL_FUZZ_CHECK(!error.empty(), "a refused host script without a reason");
    COIL_FUZZ_CHECK(error.find_first_of("\r\n") == std::string::npos, "the error is more than one line: " + error);
    return 0;
  }
  using coil::HostScript;
  COIL_FUZZ_CHECK(size <= HostScript::kMaxBytes, "a host script larger than the bound was accepted");
  COIL_FUZZ_CHECK(script->rules.size() <= HostScript::kMaxRules, "more rules than the bound");
  for (const coil::HostScriptRule& rule : script->rules) {
    COIL_FUZZ_CHECK(!rule.send.empty() && rule.send.size() <= HostScript::kMaxNameLength, "a rule's message name");
    COIL_FUZZ_CHECK(!rule.node.empty() && rule.node.size() <= HostScript::kMaxNameLength, "a rule's node name");
    COIL_FUZZ_CHECK(rule.after.empty() != (rule.frame == 0), "a rule without exactly one trigger");
    COIL_FUZZ_CHECK(rule.frames >= 1 && rule.frames <= HostScript::kMaxFrames, "a rule's delay out of bounds");
    COIL_FUZZ_CHECK(rule.frame <= HostScript::kMaxFrame, "a rule's frame out of bounds");
    COIL_FUZZ_CHECK(rule.body.size() <= HostScript::kMaxBodyBytes, "a rule's body out of bounds");
  }
  return 0;
}
