/*
 * Keeps the options and the chosen index, and builds the list's item nodes afresh on each Show,
 * destroying them in Hide. A click on an item runs from DropdownItem through Pick, which closes
 * the list, to Set, which updates the caption and then raises the event. The caption, template and
 * items are held by handles, tested for null before use.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"

namespace coil::UI {
namespace {

constexpr const char* kItemLabelName = "Item Label";

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  if (m_expanded) Hide();
  m_options = std::move(options);
  // Clamps the old index into the new options: 4 with three options becomes 2 and is reported.
  Set(m_value, true);
  // Set returns early when the index is unchanged, yet the text at that index may be new.
  RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  std::vector<std::string> all = m_options;
  all.insert(all.end(), options.begin(), options.end());
  SetOptions(std::move(all));
}

void Dropdown::Set(int value, bool notify) {
  // Keeps the upper bound at 0 without options, since std::clamp needs low <= high.
  const int last = std::max(static_cast<int>(m_options.size()) - 1, 0);
  const int clamped = std::clamp(value, 0, last);
  if (clamped == m_value) return;
  m_value = clamped;
  RefreshCaption();
  if (notify) m_onValueChanged.Invoke(m_value);
}

void Dropdown::SetCaptionText(Text* caption) {
  m_caption = caption;
  RefreshCaption();
}

void Dropdown::SetTemplate(RectTransform* listTemplate) {
  // Must come before the swap, because Hide deactivates whatever m_template holds at that moment.
  if (m_expanded) Hide();
  m_template = listTemplate;
  if (listTemplate != nullptr) listTemplate->GetNode().SetActive(false);
}

void Dropdown::RefreshCaption() {
  Text* caption = m_caption.Get();
  if (caption == nullptr) return;
  caption->SetText(m_options.empty() ? std::string() : m_options[static_cast<std::size_t>(m_value)]);
}

void Dropdown::Show() {
  RectTransform* list = m_template.Get();
  if (m_expanded || list == nullptr || !IsInteractable() || m_options.empty()) return;
  Node& listNode = list->GetNode();
  listNode.SetActive(true);
  Engine& engine = GetEngine();
  for (std::size_t i = 0; i < m_options.size(); ++i) {
    Node* item = engine.CreateNode("Item " + std::to_string(i), &listNode);
    if (item == nullptr) break;
    auto* rect = item->AddComponent<RectTransform>();
    // Stretched across the list, hanging from its top edge.
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, m_itemHeight});
    // At a height of 40, item 2 hangs at -80.
    rect->SetAnchoredPosition({0.0f, -m_itemHeight * static_cast<float>(i)});
    item->AddComponent<Image>()->SetSprite(m_itemSprite);
    item->AddComponent<DropdownItem>()->Bind(*this, static_cast<int>(i));
    Node* labelNode = engine.CreateNode(kItemLabelName, item);
    if (labelNode == nullptr) break;
    auto* labelRect = labelNode->AddComponent<RectTransform>();
    labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect->SetSizeDelta({0.0f, 0.0f});
    auto* label = labelNode->AddComponent<Text>();
    label->SetText(m_options[i]);
    label->SetColor(m_itemTextColor);
    // Lets the pointer through to the item's image, which fills the same area.
    label->SetRaycastTarget(false);
    m_items.emplace_back(item);
  }
  m_expanded = true;
}

void Dropdown::Hide() {
  for (const Handle<Node>& item : m_items) {
    if (Node* node = item.Get()) node->Destroy();
  }
  m_items.clear();
  if (RectTransform* list = m_template.Get()) list->GetNode().SetActive(false);
  m_expanded = false;
}

// Items destroyed elsewhere are skipped, so a position here can differ from the option index.
std::vector<Node*> Dropdown::Items() const {
  std::vector<Node*> items;
  for (const Handle<Node>& item : m_items) {
    if (Node* node = item.Get()) items.push_back(node);
  }
  return items;
}

// Closes first, so listeners to the value change find the list already closed.
void Dropdown::Pick(int index) {
  Hide();
  SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (m_expanded) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  if (m_expanded) Hide();
}

void DropdownItem::OnPointerClick(const PointerEventData&) {
  // The index is passed by value, so nothing of this item is read after Hide destroys its node.
  if (Dropdown* owner = m_owner.Get()) owner->Pick(m_index);
}

}  // namespace coil::UI
