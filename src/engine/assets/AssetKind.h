#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/Asset.h"

namespace coil {

// The kinds of loadable asset. Each kind has a name (used in resource
// package listings) and the file extensions its files carry among the
// built-in resources, tried in order.
enum class AssetKind {
  TextAsset,
  NodeTemplate,
  Texture,
  Sprite,
  Material,
  AnimationClip,
  AnimatorController,
  AudioClip,
  Font,
};

std::string_view AssetKindName(AssetKind kind);
std::optional<AssetKind> AssetKindFromName(std::string_view name);

// File extensions of the kind, with the dot. The text kind's first entry is
// empty: a text resource may also be named with its whole file name (scripts
// such as "LuaScripts/ui/main.lua").
std::span<const std::string_view> AssetKindExtensions(AssetKind kind);

// True when asset is of the kind's class.
bool IsAssetOfKind(const Asset& asset, AssetKind kind);

}  // namespace coil
