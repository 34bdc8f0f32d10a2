#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/ui/PointerEvents.h"
#include "events/CallbackSlot.h"

namespace coil::Halden {

// Routes the pointer events of a UI node to single callbacks (registered as
// "Halden.UIEventListener"): setting one replaces the one before. A click
// plays the shared click sound and calls exactly one click handler
// (onClick, else onIntClick with the listener's index, else onStringClick
// with its name); a second click within the same frame is dropped.
// Main thread only.
class UIEventListener : public Component,
                        public UI::IPointerDownHandler,
                        public UI::IPointerUpHandler,
                        public UI::IPointerEnterHandler,
                        public UI::IPointerExitHandler,
                        public UI::IPointerClickHandler,
                        public UI::ISelectHandler,
                        public UI::IUpdateSelectedHandler {
public:
  static constexpr const char* kClassName = "Halden.UIEventListener";
  using VoidDelegate = CallbackSlot<Node*>;
  using IntDelegate = CallbackSlot<Node*, int>;
  using StringDelegate = CallbackSlot<Node*, const std::string&>;
  using SoundDelegate = std::function<std::string()>;
  // Plays a named sound once at a volume; the audio manager's one-shot.
  using SoundPlayer = std::function<void(const std::string& name, int volume)>;

  VoidDelegate onClick;
  IntDelegate onIntClick;
  StringDelegate onStringClick;
  VoidDelegate onDown;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  VoidDelegate onUp;
  VoidDelegate onSelect;
  VoidDelegate onUpdateSelect;
  // Supplies the click sound's name; its answer becomes the shared clickSound.
  SoundDelegate onClickSound;

  int m_index = 0;
  std::string m_name;

  // The name of the sound every click of every listener plays; none when empty.
  static std::string clickSound;
  static int soundVolume;
  // Where click sounds go: the audio manager's PlayOneShot unless set otherwise.
  static void SetSoundPlayer(SoundPlayer player);

  // The node's listener, added when it has none.
  static UIEventListener* Get(Node& node);
  static UIEventListener* Get(Node& node, int index);
  static UIEventListener* Get(Node& node, std::string_view name);

  bool IsClickEnabled() const { return m_isEnableClick; }

  void OnPointerDown(const UI::PointerEventData& event) override;
  void OnPointerUp(const UI::PointerEventData& event) override;
  void OnPointerEnter(const UI::PointerEventData& event) override;
  void OnPointerExit(const UI::PointerEventData& event) override;
  void OnPointerClick(const UI::PointerEventData& event) override;
  void OnSelect() override;
  void OnUpdateSelected() override;

private:
  Task EnableClickNextFrame();
  // Deactivation stops the re-enabling task: the guard must not outlive it.
  void OnDisable() override { m_isEnableClick = true; }

  bool m_isEnableClick = true;
};

}  // namespace coil::Halden
