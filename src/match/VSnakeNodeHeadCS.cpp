/*
 * Drives the visuals of a snake head: sprite, name tip, icon and attachment slots. Awake looks up
 * the children and keeps handles to them; the setters write through those handles and do nothing
 * when a child is missing. Icon sprites come from one atlas that the heads share through a static
 * handle, loaded when a sprite is first asked for.
 */
#include "match/VSnakeNodeHeadCS.h"

#include "engine/Canvas.h"
#include "engine/Sprite.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/AtlasAsset.h"
#include "match/PrefabCacheManager.h"
#include "res/ResManager.h"
#include "ui/GameObjectExt.h"

namespace coil::Snake {
namespace {

using Halden::GameObjectExt;

// Higher than VNodeCS's default zorder of 10000.
constexpr int kTipSortingOrder = 10200;

// The atlas is a template: its instance (kept inactive under the pool
// manager, which lives under "RUV") carries the atlas component.
Components::AtlasAsset* LoadAtlas(const std::string& path) {
  ResManager* resources = ResManager::GetInstance();
  PrefabCacheManager* pools = PrefabCacheManager::GetInstance();
  if (resources == nullptr || pools == nullptr) return nullptr;
  const auto atlasTemplate = resources->Load(ResType::Atlas, path).As<NodeTemplate>();
  if (!atlasTemplate) return nullptr;
  Node* instance = atlasTemplate->Instantiate(pools->GetEngine(), &pools->GetNode());
  if (instance == nullptr) return nullptr;
  instance->SetActive(false);
  auto* atlas = instance->GetComponent<Components::AtlasAsset>();
  // GetSprite retries after a null, so instances without the component would otherwise pile up
  // under the pool manager.
  if (atlas == nullptr) instance->Destroy();
  return atlas;
}

}  // namespace

std::string VSnakeNodeHeadCS::IconAtlasPath = "Atlas/SnakeEmot";
Handle<Components::AtlasAsset> VSnakeNodeHeadCS::atlast;

std::shared_ptr<Sprite> VSnakeNodeHeadCS::GetSprite(const std::string& name) {
  Components::AtlasAsset* atlas = atlast.Get();
  // Empty before the first load and again once the atlas instance is gone, as when the pool
  // manager above it is destroyed. A failed load stores null, so the next call tries again.
  if (atlas == nullptr) {
    atlas = LoadAtlas(IconAtlasPath);
    atlast = atlas;
  }
  return atlas != nullptr ? atlas->GetSpriteByName(name) : nullptr;
}

void VSnakeNodeHeadCS::Awake() {
  // This Awake replaces the base one, which would look on "node" instead.
  FindRenderer("node/sprite");
  Node* self = &GetNode();
  tipCanvas = GameObjectExt::FindComp<Canvas>(self, "tip");
  snakeName = GameObjectExt::FindComp<UI::Text>(self, "tip/name");
  icon = GameObjectExt::FindComp<UI::Image>(self, "tip/name/icon");
  if (UI::Image* image = icon.Get()) image->GetNode().SetActive(false);
  tip = GameObjectExt::FindGO(self, "tip");
  if (Canvas* canvas = tipCanvas.Get()) canvas->SetSortingOrder(kTipSortingOrder);
  RegisterChildSlot(1, "node/headSlot");
  RegisterChildSlot(2, "node/oneSlot");
  RegisterChildSlot(3, "node/towSlot");
}

void VSnakeNodeHeadCS::LateUpdate() {
  // Done every frame, because the tip is a child of the head and turns with it.
  if (Node* tipNode = tip.Get()) tipNode->SetRotation(Quaternion::Identity());
}

UI::Text* VSnakeNodeHeadCS::NameLabel() const { return snakeName.Get(); }
UI::Image* VSnakeNodeHeadCS::Icon() const { return icon.Get(); }
Canvas* VSnakeNodeHeadCS::TipCanvas() const { return tipCanvas.Get(); }

void VSnakeNodeHeadCS::SetTipSortingOrder(int order) {
  if (Canvas* canvas = tipCanvas.Get()) canvas->SetSortingOrder(order);
}

void VSnakeNodeHeadCS::SetName(const std::string& name) {
  if (UI::Text* label = snakeName.Get()) label->SetText(name);
}

// -1 gives the empty string, which hides the icon; 0 is a valid id and asks for the sprite "0".
void VSnakeNodeHeadCS::SetIconByID(int id) { SetIconByString(id < 0 ? std::string() : std::to_string(id)); }

void VSnakeNodeHeadCS::SetIconByString(const std::string& path) {
  UI::Image* image = icon.Get();
  if (image == nullptr) return;
  if (path.empty()) {
    image->GetNode().SetActive(false);
    return;
  }
  image->SetSprite(GetSprite(path));
  image->GetNode().SetActive(true);
}

}  // namespace coil::Snake
