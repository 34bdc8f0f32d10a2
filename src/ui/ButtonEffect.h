#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace coil {

// Switches a button's child images and texts between its normal, pressed and
// disabled looks (registered as "ButtonEffect"): "Image_Normal" shows unless
// disabled, "Image_Disabled" only when disabled (and never takes pointer
// hits), "Text_Normal", "Text_Press" and "Text_Disabled" each in their own
// state. Any of them may be missing. Pointer down and up set the pressed and
// normal looks through the node's UIEventListener; a change of the button's
// interactable flag shows on the next frame. Main thread only.
class ButtonEffect : public Component {
public:
  static constexpr const char* kClassName = "ButtonEffect";
  enum class Look { Normal, Pressed, Disabled };

  const std::string& label() const { return m_label; }
  void setLabel(std::string label) { m_label = std::move(label); }
  // Stores the label and writes it into all three texts.
  void SetLabel(std::string label);
  // The look follows on the next frame.
  void SetInteractable(bool enable);
  void SetColor(Look look);

  void Awake() override;
  void Update() override;

private:
  void Init();

  Handle<UI::Text> m_normaltext;
  Handle<UI::Text> m_presstext;
  Handle<UI::Text> m_disabledtext;
  Handle<UI::Button> m_button;
  Handle<UI::Image> m_normalImage;
  Handle<UI::Image> m_disabledImage;
  std::string m_label;
  bool m_isInteractable = true;
  bool m_init = false;
};

}  // namespace coil
