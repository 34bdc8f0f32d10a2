#pragma once

#include <memory>
#include <string>

#include "engine/Handle.h"
#include "match/VNodeCS.h"

namespace coil {
class Canvas;
class Sprite;
namespace UI {
class Image;
class Text;
}  // namespace UI
namespace Components {
class AtlasAsset;
}  // namespace Components
}  // namespace coil

namespace coil::Snake {

// A snake head: the visual node with its sprite on "node/sprite", a name tip
// ("tip", with a canvas, the label "tip/name" and the icon "tip/name/icon")
// that stays upright however the head turns, and the slots 1 "node/headSlot",
// 2 "node/oneSlot" and 3 "node/towSlot".
class VSnakeNodeHeadCS : public VNodeCS {
public:
  // The atlas template of head icons.
  static std::string IconAtlasPath;

  // The icon atlas's sprite of that name (first match), loading the atlas
  // on first use; null when the atlas or the sprite is missing.
  static std::shared_ptr<Sprite> GetSprite(const std::string& name);

  void SetTipSortingOrder(int order);
  void SetName(const std::string& name);
  // The icon named by id in decimal; hidden for a negative id.
  void SetIconByID(int id);
  // Hides the icon for an empty path, else shows the atlas sprite path.
  void SetIconByString(const std::string& path);

  Node* Tip() const { return tip.Get(); }
  UI::Text* NameLabel() const;
  UI::Image* Icon() const;
  Canvas* TipCanvas() const;

protected:
  void Awake() override;
  void LateUpdate() override;

private:
  static Handle<Components::AtlasAsset> atlast;

  Handle<UI::Text> snakeName;
  Handle<UI::Image> icon;
  Handle<Node> tip;
  Handle<Canvas> tipCanvas;
};

}  // namespace coil::Snake
