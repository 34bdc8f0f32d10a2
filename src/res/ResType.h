#pragma once

namespace coil {

// The kinds of resource the resource manager loads (values as scripts see them).
enum class ResType : int {
  Lua = 0,
  Text = 1,
  Bytes = 2,
  // A node template; loading yields a new instance.
  GameObject = 3,
  // A node template; loading yields the template itself.
  Prefab = 4,
  Texture = 5,
  Sprite = 6,
  // A node template whose root carries an atlas; yields the template itself.
  Atlas = 7,
  Material = 8,
  Animation = 9,
  Controller = 10,
  Audio = 11,
  Font = 12,
  // The count of kinds; no asset kind.
  MaxNum = 13,
};

}  // namespace coil
