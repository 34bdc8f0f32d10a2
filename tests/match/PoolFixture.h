#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "match/PrefabCacheManager.h"
#include "match/VisualComponents.h"
#include "support/EngineLogCapture.h"
#include "support/ResourceFolders.h"

namespace coil::Snake::test {

// An engine with the persistent root "RUV" and small node templates among
// the built-in resources:
//   Pool/Body       a visual node: "node" with a sprite renderer and an
//                   animator whose controller plays "walk" (1 s) and "hit"
//                   (a clip named "hit-clip", 0.5 s);
//   Pool/Plain      a node without components;
//   Pool/Head       a snake head with its name tip, icon and slots;
//   Pool/Tail       a snake tail;
//   Atlas/SnakeEmot the icon atlas with the sprites 12, 12 (again) and 7.
class PoolFixture : public ::testing::Test {
protected:
  void SetUp() override {
    WriteResources();
    RegisterVisualComponents();
    Node* ruv = engine.CreateNode("RUV");
    ruv->SetPersistent();
    manager = PrefabCacheManager::GetInstance();
    ASSERT_NE(manager, nullptr);
  }

  void WriteResources() {
    folders.WriteBuiltinPng("Sprites/body.png", 4, 4);
    folders.WriteBuiltin("Anim/walk.anim", R"({"length": 1.0, "loop": true})");
    folders.WriteBuiltin("Anim/hit-clip.anim", R"({"length": 0.5})");
    folders.WriteBuiltin(
        "Anim/body.controller",
        R"({"states": [{"name": "walk", "clip": "Anim/walk"}, {"name": "hit", "clip": "Anim/hit-clip"}]})");
    folders.WriteBuiltin("Pool/Body.prefab", R"({
      "components": [{"class": "Snake.VNodeCS", "zorder": 1234}],
      "children": [{"name": "node", "components": [
        {"class": "SpriteRenderer", "sprite": "Sprites/body"},
        {"class": "Animator", "controller": "Anim/body"}]}]})");
    folders.WriteBuiltin("Pool/Plain.prefab", R"({})");
    folders.WriteBuiltin("Pool/Head.prefab", R"({
      "components": [{"class": "Snake.VSnakeNodeHeadCS"}],
      "children": [
        {"name": "node", "children": [
          {"name": "sprite", "components": [
            {"class": "SpriteRenderer"}, {"class": "Animator", "controller": "Anim/body"}]},
          {"name": "headSlot"}, {"name": "oneSlot", "position": [0, 1]}, {"name": "towSlot", "position": [0, 2]}]},
        {"name": "tip", "position": [0, 3], "components": [{"class": "Canvas"}], "children": [
          {"name": "name", "components": [{"class": "UI.Text"}], "children": [
            {"name": "icon", "components": [{"class": "UI.Image"}]}]}]}]})");
    folders.WriteBuiltin("Pool/Tail.prefab", R"({
      "components": [{"class": "Snake.VSnakeNodeTailCS", "zorder": 9}],
      "children": [{"name": "node", "children": [
        {"name": "sprite", "components": [{"class": "SpriteRenderer"}]}, {"name": "tailSlot"}]}]})");
    folders.WriteBuiltinPng("Atlas/Icons/12.png", 2, 2);
    folders.WriteBuiltinPng("Atlas/Icons/twelve.png", 2, 2);
    folders.WriteBuiltin("Atlas/Icons/twelve.png.json", R"({"name": "12"})");
    folders.WriteBuiltinPng("Atlas/Icons/7.png", 2, 2);
    folders.WriteBuiltin("Atlas/SnakeEmot.prefab", R"({"components": [{"class": "Components.AtlasAsset",
      "spriteList": ["Atlas/Icons/12", "Atlas/Icons/twelve", "Atlas/Icons/7"]}]})");
  }

  // Runs one frame, so that end-of-frame destruction happens.
  void Frame() { engine.RunFrame(0.02); }

  coil::test::EngineLogCapture log;
  coil::test::ResourceFolders folders;
  Engine engine;
  PrefabCacheManager* manager = nullptr;
};

}  // namespace coil::Snake::test
