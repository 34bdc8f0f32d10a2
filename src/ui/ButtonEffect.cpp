/*
 * Keeps a button's child images and texts in step with pointer events and the button's
 * interactable flag. Init looks the parts up once by name, and Awake shows the normal look and
 * hooks the pointer callbacks. Update polls the flag and is the place where the disabled look is
 * entered and left. SetColor does the actual showing and hiding for both paths.
 */
#include "ui/ButtonEffect.h"

#include <utility>

#include "engine/Node.h"
#include "ui/GameObjectExt.h"
#include "ui/UIEventListener.h"

namespace coil {
namespace {

void Show(Component* part, bool shown) {
  if (part != nullptr) part->GetNode().SetActive(shown);
}

}  // namespace

void ButtonEffect::Init() {
  Node* node = &GetNode();
  m_button = GetComponent<UI::Button>();
  m_normalImage = Halden::GameObjectExt::FindComp<UI::Image>(node, "Image_Normal");
  m_disabledImage = Halden::GameObjectExt::FindComp<UI::Image>(node, "Image_Disabled");
  m_normaltext = Halden::GameObjectExt::FindComp<UI::Text>(node, "Text_Normal");
  m_presstext = Halden::GameObjectExt::FindComp<UI::Text>(node, "Text_Press");
  m_disabledtext = Halden::GameObjectExt::FindComp<UI::Text>(node, "Text_Disabled");
  if (UI::Image* disabled = m_disabledImage.Get()) disabled->SetRaycastTarget(false);
  // Set even when some parts were not found, so SetLabel does not search again.
  m_init = true;
}

void ButtonEffect::Awake() {
  Init();
  SetColor(Look::Normal);
  Halden::UIEventListener* listener = Halden::UIEventListener::Get(GetNode());
  if (listener == nullptr) return;
  // The callbacks hold a handle instead of a raw pointer, so an event arriving after this
  // component is gone does nothing.
  const Handle<ButtonEffect> self(this);
  listener->onUp.Set([self](Node*) {
    ButtonEffect* effect = self.Get();
    if (effect != nullptr && effect->m_isInteractable) effect->SetColor(Look::Normal);
  });
  listener->onDown.Set([self](Node*) {
    ButtonEffect* effect = self.Get();
    if (effect != nullptr && effect->m_isInteractable) effect->SetColor(Look::Pressed);
  });
}

void ButtonEffect::SetLabel(std::string label) {
  m_label = std::move(label);
  // A label may be set before Awake has run, when the text handles are still empty.
  if (!m_init) Init();
  for (UI::Text* text : {m_normaltext.Get(), m_presstext.Get(), m_disabledtext.Get()}) {
    if (text != nullptr) text->SetText(m_label);
  }
}

void ButtonEffect::SetInteractable(bool enable) {
  if (UI::Button* button = m_button.Get()) button->SetInteractable(enable);
}

void ButtonEffect::SetColor(Look look) {
  Show(m_normalImage.Get(), look != Look::Disabled);
  Show(m_disabledImage.Get(), look == Look::Disabled);
  Show(m_normaltext.Get(), look == Look::Normal);
  Show(m_presstext.Get(), look == Look::Pressed);
  Show(m_disabledtext.Get(), look == Look::Disabled);
}

void ButtonEffect::Update() {
  const UI::Button* button = m_button.Get();
  if (button == nullptr) return;
  // m_isInteractable remembers the flag last acted on, so the look changes only on a transition
  // and a pressed look is not overwritten each frame. It starts true, so a button that begins
  // disabled switches on its first Update.
  if (!button->Interactable() && m_isInteractable) {
    m_isInteractable = false;
    SetColor(Look::Disabled);
  } else if (button->Interactable() && !m_isInteractable) {
    m_isInteractable = true;
    SetColor(Look::Normal);
  }
}

}  // namespace coil
