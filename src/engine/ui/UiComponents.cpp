/*
 * Ties each user-interface component type to the string name it is registered under. The names are
 * literals independent of the C++ class names, so a class can be renamed without changing its
 * registered name as long as its string stays.
 */
#include "engine/ui/UiComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace coil {

// Keeps no flag of its own: a second call runs every Register again, so repeating it relies on the
// registry accepting the same name and type twice. A new component needs its header included above
// and a line here.
void RegisterUiComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<UI::RectTransform>("UI.RectTransform");
  registry.Register<UI::Text>("UI.Text");
  registry.Register<UI::RichText>("UI.RichText");
  registry.Register<UI::Image>("UI.Image");
  registry.Register<UI::RawImage>("UI.RawImage");
  registry.Register<UI::Mask>("UI.Mask");
  registry.Register<UI::CanvasScaler>("UI.CanvasScaler");
  registry.Register<UI::EventSystem>("UI.EventSystem");
  registry.Register<UI::Button>("UI.Button");
  registry.Register<UI::Toggle>("UI.Toggle");
  registry.Register<UI::ToggleGroup>("UI.ToggleGroup");
  registry.Register<UI::ScrollRect>("UI.ScrollRect");
  registry.Register<UI::Scrollbar>("UI.Scrollbar");
  registry.Register<UI::GridLayout>("UI.GridLayout");
  registry.Register<UI::Slider>("UI.Slider");
  registry.Register<UI::InputField>("UI.InputField");
  registry.Register<UI::Dropdown>("UI.Dropdown");
  registry.Register<UI::DropdownItem>("UI.DropdownItem");
}

}  // namespace coil
