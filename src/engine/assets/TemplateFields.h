#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/assets/TemplateFieldReader.h"

namespace coil {

// How each component class reads its field values from a node template,
// keyed by the class's registered name ("SpriteRenderer", "UI.Text",
// "Snake.VNodeCS"). A decoder runs once when the template is read and turns
// the fields into an applier, which sets them on every instance's component
// (before the component's Awake). Classes without an entry take no fields.
//
// The engine's kinds (SpriteRenderer, Animator, Canvas, Camera and the UI
// layer's components) are registered on first use; other subsystems register theirs
// from their registration functions. Main thread only.
class TemplateFields {
public:
  using Apply = std::function<void(Component&)>;
  // May answer an empty applier when there is nothing to set.
  using Decode = std::function<Apply(TemplateFieldReader& fields)>;

  static TemplateFields& Instance();

  // Registers or replaces the decoder of a class.
  void Register(std::string_view className, Decode decode);

  // decode(fields) answers a std::function<void(T&)> (or an empty one).
  template <class T, class Decoder>
  void RegisterFor(std::string_view className, Decoder decode) {
    Register(className, [decode = std::move(decode)](TemplateFieldReader& fields) -> Apply {
      std::function<void(T&)> typed = decode(fields);
      if (!typed) return {};
      return [typed = std::move(typed)](Component& component) {
        if (auto* target = dynamic_cast<T*>(&component)) typed(*target);
      };
    });
  }

  const Decode* Find(std::string_view className) const;

private:
  TemplateFields();
  std::map<std::string, Decode, std::less<>> m_decoders;
};

}  // namespace coil
