/*
 * Feeds template ids that are unknown, or known but tied to a missing resource, to the calls that
 * make snakes, food, items, slot attachments and pool instances, and compares the exact error
 * text. SetUp builds one healthy snake and keeps pointers into it as the state to compare with. A
 * table then pairs each failing call with an optional step that breaks a template first and a
 * check that runs afterwards. The cases share one scene and run in order, so a leftover from one
 * would disturb the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "MatchFixture.h"
#include "match/PrefabCacheManager.h"
#include "match/VNodeCS.h"

namespace coil::Snake::test {
namespace {

// A "Snake" template registered under a resource that does not exist.
constexpr int kBroken = 20;
// Registered in neither the Snake nor the Common pool, so it gives the "has no template" error,
// where kBroken gives "does not load".
constexpr int kUnknown = 99;

// Every place that makes an instance of a pool template refuses one that
// cannot be made with the same error, and changes nothing.
class PoolTemplates : public MatchFixture {
protected:
  void SetUp() override {
    MatchFixture::SetUp();
    // A count of 0 makes no instance, so the bad resource is accepted here and only fails when an
    // instance is asked for.
    snakes->Reg(kBroken, "Snake/none", 0);
    hero = AddSnake(1);
    heroHead = hero->VHead.Get();
    ASSERT_NE(heroHead, nullptr);
    headNode = heroHead->GetComponent<VNodeCS>();
    ASSERT_NE(headNode, nullptr);
    // Hangs an instance of Common template 2 in slot 1. Its pointer is kept so that a failed
    // AddSlot on the same slot can be seen not to have replaced it.
    headNode->AddSlot(1, 2);
    attachment = headNode->GetSlot(1)->Child(0);
  }

  static void ForgetCommonTemplates() { PrefabCacheManager::GetInstance()->Get("Common")->Clear(); }
  // Ids 1 and 2 are the ones snakes ask for as cover and boost mark. The first registration of an
  // id wins, so calling this while they are still registered changes nothing.
  static void RegisterCommonTemplates() {
    PrefabCache* common = PrefabCacheManager::GetInstance()->Get("Common");
    common->Reg(1, "Common/cover", 0);
    common->Reg(2, "Common/flash", 0);
  }

  SnakeCS* hero = nullptr;
  Node* heroHead = nullptr;
  VNodeCS* headNode = nullptr;
  Node* attachment = nullptr;
};

TEST_F(PoolTemplates, ATemplateThatCannotBeMadeIsAnErrorAndChangesNothing) {
  const std::string noSnake = "the pool \"Snake\" has no template 99";
  const std::string broken = "the template 20 of the pool \"Snake\" (\"Snake/none\") does not load as a node template";
  auto noNewSnake = [&] {
    EXPECT_EQ(snakes->Find(5), nullptr);
    EXPECT_EQ(snakes->Count(), 1u);
    // The one child is the hero's. A second would be a half-built snake left in the scene, which
    // Find and Count could not show.
    EXPECT_EQ(engine->Find("SRoot/SnakeRoot")->ChildCount(), 1u);
  };
  auto heroUnchanged = [&] {
    EXPECT_EQ(hero->VHead.Get(), heroHead);
    // One re-skin case asks for tail 0, meaning no tail, so a tail still present shows that the
    // old one is not dropped before the bad body template is noticed.
    EXPECT_NE(hero->VTail.Get(), nullptr);
    EXPECT_NE(hero->VPCover.Get(), nullptr);
    // The failing re-skins ask for two body templates, so a count of 2 would mean the new skin was
    // partly applied.
    EXPECT_EQ(hero->BodySkinCount(), 1);
    EXPECT_FALSE(hero->isFlash);
    EXPECT_TRUE(hero->FlashVNodes().empty());
  };
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> call;
    std::string message;
    std::function<void()> unchanged;
  };
  // A skin lists head, tail, then body templates. Some cases put the bad id last, after good ones,
  // to catch parts that were made before the failure.
  const Case cases[] = {
      {"a new snake's head", nullptr, [&] { AddSnake(5, 1.0f, 1, 1, 0, {kUnknown, kTail, kBodyA}); }, noSnake,
       noNewSnake},
      {"a new snake's tail", nullptr, [&] { AddSnake(5, 1.0f, 1, 1, 0, {kHead, kUnknown, kBodyA}); }, noSnake,
       noNewSnake},
      {"a new snake's body that does not load", nullptr, [&] { AddSnake(5, 1.0f, 1, 1, 0, {kHead, kTail, kBroken}); },
       broken, noNewSnake},
      {"a new snake's second body", nullptr, [&] { AddSnake(5, 1.0f, 1, 1, 0, {kHead, kTail, kBodyA, kUnknown}); },
       noSnake, noNewSnake},
      {"a new snake's cover", &ForgetCommonTemplates, [&] { AddSnake(5); }, "the pool \"Common\" has no template 1",
       noNewSnake},
      {"a re-skinned snake's head", nullptr, [&] { AddSnake(1, 1.0f, 1, 1, 0, {kUnknown, kTail, kBodyA, kBodyB}); },
       noSnake, heroUnchanged},
      {"a re-skinned snake's body", nullptr, [&] { hero->SetSkin({kHead, 0, kBodyA, kBroken}, 1); }, broken,
       heroUnchanged},
      {"boosting without boost marks", &ForgetCommonTemplates, [&] { hero->SetFlash(true); },
       "the pool \"Common\" has no template 2", heroUnchanged},
      {"a boost mark asked for", &ForgetCommonTemplates, [&] { hero->GetFlashNode(); },
       "the pool \"Common\" has no template 2", heroUnchanged},
      {"a slot attachment", nullptr, [&] { headNode->AddSlot(1, kUnknown); }, "the pool \"Common\" has no template 99",
       [&] { EXPECT_EQ(headNode->GetSlot(1)->Child(0), attachment); }},
      {"food", nullptr, [&] { foods->Add(1, 77, 30, 30, 1); }, "the pool \"Food\" has no template 77",
       [&] { EXPECT_EQ(foods->Count(), 0u); }},
      {"an item", nullptr, [&] { items->Add(1, 9, 30, 30, 1, 1, 0); }, "the pool \"Item\" has no template 9",
       [&] { EXPECT_EQ(items->Count(), 0u); }},
      {"a pool's instance", nullptr, [&] { PrefabCacheManager::GetInstance()->Get("Snake")->Get(kUnknown); }, noSnake,
       nullptr},
      {"a pool's instance that does not load", nullptr,
       [&] { PrefabCacheManager::GetInstance()->Get("Snake")->Get(kBroken); }, broken, nullptr},
      {"a pool's registration that makes instances", nullptr,
       [&] { PrefabCacheManager::GetInstance()->Get("Snake")->Reg(60, "Snake/none", 2); },
       "the template 60 of the pool \"Snake\" (\"Snake/none\") does not load as a node template",
       [&] { EXPECT_EQ(PrefabCacheManager::GetInstance()->Get("Snake")->ResName(60), nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.prepare) c.prepare();
    // Caught by hand because the message is compared too. An exception that is not a
    // runtime_error, such as invalid_argument, escapes and fails the test.
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    if (c.unchanged) c.unchanged();
    // Undoes ForgetCommonTemplates, without which later cases could fail on a missing cover or
    // mark instead of their own template.
    RegisterCommonTemplates();
  }
}

TEST_F(PoolTemplates, ARegistrationThatCannotLoadLeavesTheIdFree) {
  PrefabCache* pool = PrefabCacheManager::GetInstance()->Get("Snake");
  EXPECT_THROW(pool->Reg(60, "Snake/none", 1), std::runtime_error);
  // This would be ignored, as a later registration of a taken id is, had the failed call kept id
  // 60.
  pool->Reg(60, "Snake/bodyA", 1);
  ASSERT_NE(pool->ResName(60), nullptr);
  EXPECT_EQ(*pool->ResName(60), "Snake/bodyA");
  EXPECT_EQ(pool->SpareCount(60), 1u);
}

}  // namespace
}  // namespace coil::Snake::test
