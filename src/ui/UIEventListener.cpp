/*
 * Passes pointer and selection events of a node to assignable handlers, with a sound and a short
 * lock for clicks. The Get functions find or add the listener, so repeated calls on one node share
 * it and its handlers. A click plays its sound first, then runs one handler, then blocks further
 * clicks until the next frame.
 */
#include "ui/UIEventListener.h"

#include <utility>

#include "audio/AudioManager.h"
#include "engine/Node.h"
#include "engine/Wait.h"

namespace coil::Halden {
namespace {

// Click sounds go to the audio manager's one-shots unless a test or a game
// routes them elsewhere.
UIEventListener::SoundPlayer& Player() {
  // Created at first use and returned by reference, which lets SetSoundPlayer replace it for all
  // listeners.
  static UIEventListener::SoundPlayer player = [](const std::string& name, int volume) {
    if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayOneShot(name, static_cast<float>(volume));
  };
  return player;
}

}  // namespace

std::string UIEventListener::clickSound;
int UIEventListener::soundVolume = 1;

void UIEventListener::SetSoundPlayer(SoundPlayer player) { Player() = std::move(player); }

UIEventListener* UIEventListener::Get(Node& node) {
  if (auto* listener = node.GetComponent<UIEventListener>()) return listener;
  return node.AddComponent<UIEventListener>();
}

UIEventListener* UIEventListener::Get(Node& node, int index) {
  UIEventListener* listener = Get(node);
  if (listener != nullptr) listener->m_index = index;
  return listener;
}

UIEventListener* UIEventListener::Get(Node& node, std::string_view name) {
  UIEventListener* listener = Get(node);
  if (listener != nullptr) listener->m_name = name;
  return listener;
}

void UIEventListener::OnPointerDown(const UI::PointerEventData&) { onDown(&GetNode()); }
void UIEventListener::OnPointerUp(const UI::PointerEventData&) { onUp(&GetNode()); }
void UIEventListener::OnPointerEnter(const UI::PointerEventData&) { onEnter(&GetNode()); }
void UIEventListener::OnPointerExit(const UI::PointerEventData&) { onExit(&GetNode()); }
void UIEventListener::OnSelect() { onSelect(&GetNode()); }
void UIEventListener::OnUpdateSelected() { onUpdateSelect(&GetNode()); }

void UIEventListener::OnPointerClick(const UI::PointerEventData&) {
  if (!m_isEnableClick) return;
  // A click that nobody handles makes no sound and starts no lock.
  if (!onClick && !onIntClick && !onStringClick) return;
  // clickSound is static, so this name also serves later clicks on listeners without an
  // onClickSound.
  if (onClickSound) clickSound = onClickSound();
  if (!clickSound.empty() && Player()) Player()(clickSound, soundVolume);

  // A handler may destroy this node: the handle tells.
  const Handle<Component> self(this);
  Node* node = &GetNode();
  // Only one handler runs: onClick goes before onIntClick, and onIntClick before onStringClick.
  if (onClick) {
    onClick(node);
  } else if (onIntClick) {
    onIntClick(node, m_index);
  } else {
    onStringClick(node, m_name);
  }
  // Tested before any member is touched again, since the handler may have ended this component.
  if (!self.IsAlive() || IsDestroying()) return;
  if (GetNode().ActiveInHierarchy()) {
    m_isEnableClick = false;
    StartTask(EnableClickNextFrame());
  } else {
    // A handler that hid the node starts no task to lift the lock, so clicks stay enabled for when
    // it is shown again.
    m_isEnableClick = true;
  }
}

Task UIEventListener::EnableClickNextFrame() {
  co_await Wait::NextFrame{};
  m_isEnableClick = true;
}

}  // namespace coil::Halden
