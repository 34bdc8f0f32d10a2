/*
 * Binds the head node of a snake, which adds a name tip with label and icon to what VNodeCS
 * offers. Playing animations, slots and sprite order come from that base class, which BindMatch
 * binds earlier.
 */
#include "bind/Bind.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/VNodeCS.h"
#include "match/VSnakeNodeHeadCS.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {

void BindVSnakeNodeHeadCS(Script::Binder& b) {
  using Snake::VSnakeNodeHeadCS;
  // SetSortingOrder of the base acts on the sprite renderer, SetTipSortingOrder on the tip's
  // canvas, so sprite and tip are ordered separately. Only a negative id hides the icon: 0 is
  // looked up like other ids. The four node and widget properties can be nil, so scripts must test
  // them before use.
  b.Class<VSnakeNodeHeadCS>("Snake.VSnakeNodeHeadCS",
                            "A snake head: its sprite on \"node/sprite\" and an upright name tip with an icon.")
      .Base<Snake::VNodeCS>()
      .StaticField("IconAtlasPath", &VSnakeNodeHeadCS::IconAtlasPath, "The atlas template of head icons.")
      .Static("GetSprite", &VSnakeNodeHeadCS::GetSprite, "The icon atlas's sprite of that name, or nil.",
              Script::Params{"name"})
      .Method("SetTipSortingOrder", &VSnakeNodeHeadCS::SetTipSortingOrder, "The name tip's canvas sorting order.",
              Script::Params{"order"})
      .Method("SetName", &VSnakeNodeHeadCS::SetName, "The name label's text.", Script::Params{"name"})
      .Method("SetIconByID", &VSnakeNodeHeadCS::SetIconByID, "The icon named by the id; hidden for a negative id.",
              Script::Params{"id"})
      .Method("SetIconByString", &VSnakeNodeHeadCS::SetIconByString, "The icon of that sprite name; hidden for \"\".",
              Script::Params{"path"})
      .Property("tip", &VSnakeNodeHeadCS::Tip, "The name tip node, or nil.")
      .Property("nameLabel", &VSnakeNodeHeadCS::NameLabel, "The name label, or nil.")
      .Property("icon", &VSnakeNodeHeadCS::Icon, "The icon, or nil.")
      .Property("tipCanvas", &VSnakeNodeHeadCS::TipCanvas, "The name tip's canvas, or nil.");
}

}  // namespace coil::Lua
