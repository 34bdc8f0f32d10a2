#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "engine/ui/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace coil::UI {

// A drop-down list (registered as "UI.Dropdown"): options of text, the index
// of the chosen one, and a caption text that shows it. A click on the
// drop-down shows its list: the template rectangle (kept inactive while the
// list is closed) is activated and filled with one item a option, top down,
// ItemHeight apart, each a node "Item <index>" with an image (of ItemSprite)
// that takes the pointer and a label text "Item Label" in ItemTextColor. A click on an item
// chooses it (OnValueChanged with the index on a change) and closes the
// list; a second click on the drop-down closes it too. Without options the
// value is 0 and the caption empty.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
  const std::vector<std::string>& Options() const { return m_options; }
  // Replaces the options; the value is clamped into them (reported on a change).
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions() { SetOptions({}); }

  int Value() const { return m_value; }
  // Clamped into the options.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }

  Text* CaptionText() const { return m_caption.Get(); }
  void SetCaptionText(Text* caption);
  RectTransform* Template() const { return m_template.Get(); }
  // Takes the rectangle as the list's template and deactivates it.
  void SetTemplate(RectTransform* listTemplate);
  float ItemHeight() const { return m_itemHeight; }
  // Values of 1 and above.
  void SetItemHeight(float height) { m_itemHeight = height >= 1.0f ? height : 1.0f; }
  Color ItemTextColor() const { return m_itemTextColor; }
  void SetItemTextColor(const Color& color) { m_itemTextColor = color; }
  // The sprite items' images draw (none: items take the pointer unseen).
  const std::shared_ptr<Sprite>& ItemSprite() const { return m_itemSprite; }
  void SetItemSprite(std::shared_ptr<Sprite> sprite) { m_itemSprite = std::move(sprite); }

  bool IsExpanded() const { return m_expanded; }
  // Opens the list (nothing without a template, while not interactable or
  // without options).
  void Show();
  void Hide();
  // The list's item nodes while it is open, in option order.
  std::vector<Node*> Items() const;
  Event<int>& OnValueChanged() { return m_onValueChanged; }

  void OnPointerClick(const PointerEventData& event) override;

private:
  friend class DropdownItem;

  void Set(int value, bool notify);
  void RefreshCaption();
  void Pick(int index);
  void OnDisable() override;

  std::vector<std::string> m_options;
  int m_value = 0;
  Handle<Text> m_caption;
  Handle<RectTransform> m_template;
  float m_itemHeight = 40.0f;
  Color m_itemTextColor = Color::Black();
  std::shared_ptr<Sprite> m_itemSprite;
  bool m_expanded = false;
  std::vector<Handle<Node>> m_items;
  Event<int> m_onValueChanged;
};

// One item of an open drop-down list: a click chooses its option.
class DropdownItem : public Component, public IPointerClickHandler {
public:
  void Bind(Dropdown& owner, int index) {
    m_owner = &owner;
    m_index = index;
  }
  int Index() const { return m_index; }
  void OnPointerClick(const PointerEventData& event) override;

private:
  Handle<Dropdown> m_owner;
  int m_index = 0;
};

}  // namespace coil::UI
