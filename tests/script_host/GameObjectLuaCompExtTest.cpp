/*
 * Checks adding, finding and removing script components on a node by script name, together with
 * the small animation and movie helpers. A name passes through the shared slot g_scripName to the
 * component being created, so several tests check that the slot is empty afterwards or that a
 * later add does not disturb an earlier one. Lookups go by kind as well as by exact name, which is
 * why the scripts include a derived class. The plain calls return the script table, while the
 * template forms return the native component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "engine/LegacyAnimation.h"
#include "script/host/GameObjectScriptExt.h"
#include "script/host/LuaHandComponent.h"

namespace coil::test {
namespace {

using ::testing::HasSubstr;

class GameObjectLuaCompExtTest : public HostFixture {
protected:
  void SetUp() override {
    // game.Panel is the base of game.LoginPanel; game.Hand asks for a LuaHandComponent.
    AddScript("game.Panel", "return class()");
    // Deriving through require makes a LoginPanel count as a game.Panel, which the lookup and
    // removal tests depend on.
    AddScript("game.LoginPanel", "return class(require('game.Panel'))");
    AddScript("game.Other", "return class()");
    AddScript("game.Hand", "local C = class() C.nativeComponent = 'LuaHandComponent' return C");
    node = engine.CreateNode("ui");
  }

  // The script name of the component whose table `table` is.
  static std::string ScriptOf(Node* node, const Script::LuaTableRef& table) {
    // Tables are matched by identity, since two components can run the same script. An unset table
    // or one that belongs to no component here gives an empty string, so a failed lookup shows up
    // as a wrong name.
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
      auto* component = dynamic_cast<ILuaComponent*>(node->ComponentAt(i));
      if (component != nullptr && table.IsSet() && component->luaScriptObj().Pointer() == table.Pointer()) {
        return component->scriptName();
      }
    }
    return {};
  }

  Node* node = nullptr;
};

TEST_F(GameObjectLuaCompExtTest, AddComponentLuaAddsTheClassTheScriptAsksFor) {
  const Script::LuaTableRef panel = GameObjectLuaCompExt::AddComponentLua(node, "game.Panel");
  ASSERT_TRUE(panel.IsSet());
  EXPECT_EQ(ScriptOf(node, panel), "game.Panel");
  EXPECT_EQ(node->GetComponent<LuaComponent>()->ClassName(), "LuaComponent");

  // The template form hands back the component itself, so the class named in the script's
  // nativeComponent has to agree with the type asked for here.
  auto* hand = GameObjectLuaCompExt::AddComponentLua<LuaHandComponent>(node, "game.Hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->scriptName(), "game.Hand");
  EXPECT_TRUE(hand->luaScriptObj().IsSet());
  EXPECT_TRUE(GameObjectLuaCompExt::g_scripName.empty());
}

TEST_F(GameObjectLuaCompExtTest, UnknownClassAddsNothing) {
  // The script loads and returns a proper class; only the native class it names cannot be found,
  // so the failure comes after the name is known but before a component exists.
  AddScript("game.Alien", "local C = class() C.nativeComponent = 'Nowhere.Component' return C");
  EXPECT_FALSE(GameObjectLuaCompExt::AddComponentLua(node, "game.Alien").IsSet());
  EXPECT_EQ(node->ComponentCount(), 0u);
  EXPECT_TRUE(HasLogContaining("no component class \"Nowhere.Component\" for the script \"game.Alien\""));
  EXPECT_TRUE(GameObjectLuaCompExt::g_scripName.empty()) << "a stale name would go to the next nameless component";
}

TEST_F(GameObjectLuaCompExtTest, OnAnInactiveNodeTheTableComesWithActivationUnderItsOwnName) {
  node->SetActive(false);
  EXPECT_FALSE(GameObjectLuaCompExt::AddComponentLua(node, "game.Panel").IsSet());
  // This second add uses the same hand-over slot while the first component is still waiting to
  // wake. Had the first kept its name only in the slot, it would wake as game.Other or with no
  // name.
  GameObjectLuaCompExt::AddComponentLua(engine.CreateNode("other"), "game.Other");
  node->SetActive(true);
  const Script::LuaTableRef table = GameObjectLuaCompExt::GetComponentLua(node, "game.Panel");
  ASSERT_TRUE(table.IsSet());
  EXPECT_EQ(ScriptOf(node, table), "game.Panel");
}

TEST_F(GameObjectLuaCompExtTest, GetComponentLuaTakesTheFirstComponentOfTheNameOrKind) {
  // The derived script goes on first, so that component order and exactness of the name disagree
  // when game.Panel is looked up.
  const Script::LuaTableRef login = GameObjectLuaCompExt::AddComponentLua(node, "game.LoginPanel");
  const Script::LuaTableRef panel = GameObjectLuaCompExt::AddComponentLua(node, "game.Panel");
  GameObjectLuaCompExt::AddComponentLua(node, "game.Other");

  EXPECT_EQ(ScriptOf(node, GameObjectLuaCompExt::GetComponentLua(node, "game.Panel")), "game.LoginPanel")
      << "the first component of the kind wins over a later one of the exact name";
  EXPECT_EQ(ScriptOf(node, GameObjectLuaCompExt::GetComponentLua(node, "game.LoginPanel")), "game.LoginPanel");
  EXPECT_EQ(ScriptOf(node, GameObjectLuaCompExt::GetComponentLua(node, "game.Other")), "game.Other");
  // A script that is not on the node and a null node both give an unset table rather than an
  // error.
  EXPECT_FALSE(GameObjectLuaCompExt::GetComponentLua(node, "game.Hand").IsSet());
  EXPECT_FALSE(GameObjectLuaCompExt::GetComponentLua(nullptr, "game.Panel").IsSet());
  EXPECT_EQ(GameObjectLuaCompExt::GetComponentLua<LuaComponent>(node, "game.Other")->scriptName(), "game.Other");
}

TEST_F(GameObjectLuaCompExtTest, RemoveComponentLuaRemovesEveryMatchAtTheEndOfTheFrame) {
  GameObjectLuaCompExt::AddComponentLua(node, "game.LoginPanel");
  GameObjectLuaCompExt::AddComponentLua(node, "game.Other");
  GameObjectLuaCompExt::AddComponentLua(node, "game.Panel");
  // Matching is by kind here too: LoginPanel and Panel both go, and Other between them stays, so
  // three components become one.
  GameObjectLuaCompExt::RemoveComponentLua(node, "game.Panel");
  EXPECT_EQ(node->ComponentCount(), 3u) << "still there until the end of the frame";
  EXPECT_TRUE(GameObjectLuaCompExt::GetComponentLua(node, "game.Panel").IsSet());
  engine.RunFrame(0.02);
  ASSERT_EQ(node->ComponentCount(), 1u);
  EXPECT_EQ(dynamic_cast<LuaComponent*>(node->ComponentAt(0))->scriptName(), "game.Other");
}

TEST_F(GameObjectLuaCompExtTest, FindCompLooksUpTheNodeThenTheScript) {
  // The button is a grandchild of the node. FindComp needs the whole path to it, while
  // FindCompInChild finds it by its bare name, below the direct children.
  Node* button = engine.CreateNode("button", engine.CreateNode("bar", node));
  GameObjectLuaCompExt::AddComponentLua(button, "game.LoginPanel");
  EXPECT_TRUE(Halden::GameObjectScriptExt::FindComp(node, "bar/button", "game.Panel").IsSet());
  EXPECT_FALSE(Halden::GameObjectScriptExt::FindComp(node, "bar/none", "game.Panel").IsSet());
  EXPECT_TRUE(Halden::GameObjectScriptExt::FindCompInChild(node, "button", "game.LoginPanel").IsSet());
  EXPECT_FALSE(Halden::GameObjectScriptExt::FindCompInChild(node, "button", "game.Other").IsSet());
}

TEST_F(GameObjectLuaCompExtTest, LegacyAnimationStatesAndTheMissingMoviePlayer) {
  auto* animation = node->AddComponent<LegacyAnimation>();
  animation->AddClip(std::make_shared<AnimationClip>("wave", 1.0f, false), "wave");
  ASSERT_NE(GameObjectLuaCompExt::GetAnimationState(animation, "wave"), nullptr);
  EXPECT_EQ(GameObjectLuaCompExt::GetAnimationState(animation, "wave")->Length(), 1.0f);
  // An unknown clip name and a null animation both give null, so callers have to test the result
  // before using it.
  EXPECT_EQ(GameObjectLuaCompExt::GetAnimationState(animation, "jump"), nullptr);
  EXPECT_EQ(GameObjectLuaCompExt::GetAnimationState(nullptr, "wave"), nullptr);

  EXPECT_FALSE(GameObjectLuaCompExt::PlayFullScreenMovie("intro.mp4", Color::Black(), 0, 1));
  EXPECT_TRUE(HasLogContaining("no movie player is available to play \"intro.mp4\""));
}

}  // namespace
}  // namespace coil::test
