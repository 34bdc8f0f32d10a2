/*
 * Raises events by name with arrays of untyped values and checks that they arrive as the types the
 * listeners declare. A name takes its signature from the first registration, and later calls for
 * that name must agree with it. Objects, scene nodes and null values are followed through this
 * conversion. The last test covers the shared emitter, which lives until the singletons are
 * destroyed.
 */
#include "engine/Engine.h"
#include "engine/Node.h"
#include "events/EventCenter.h"
#include "events/IEventEmitter.h"
#include "events/SingletonManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace coil {
namespace {

struct Hud {
  std::vector<std::string> shown;
  void OnScore(int score) { shown.push_back("score " + std::to_string(score)); }
  void OnName(std::string name) { shown.push_back("name " + name); }
};

TEST(EventEmitterTest, FirstRegistrationFixesTheKindOfAName) {
  IEventEmitter emitter;
  int plainCalls = 0;
  emitter.On("start", Listener<>([&] { ++plainCalls; }));
  // Adding, adding once and removing all check the signature, and a refused call leaves the first
  // listener in place.
  EXPECT_THROW(emitter.On("start", Listener<int>([](int) {})), EventTypeError);
  EXPECT_THROW(emitter.Once("start", Listener<int>([](int) {})), EventTypeError);
  EXPECT_THROW(emitter.RemoveListener("start", Listener<int>([](int) {})), EventTypeError);
  emitter.Emit("start");
  EXPECT_EQ(plainCalls, 1);
}

TEST(EventEmitterTest, RaisesAndRemovesByName) {
  IEventEmitter emitter;
  Hud hud;
  emitter.On("score", Listener<int>::Bind<&Hud::OnScore>(&hud));
  emitter.Once("name", Listener<std::string>::Bind<&Hud::OnName>(&hud));
  const Value score[] = {Value(12)};
  const Value name[] = {Value("ana")};
  emitter.Emit("score", score);
  emitter.Emit("name", name);
  // The one-time listener was used up by the emission before, so this one adds nothing.
  emitter.Emit("name", name);
  // Raising or removing under an unknown name does nothing and raises no error.
  emitter.Emit("nobody", score);
  emitter.RemoveListener("nobody", Listener<int>::Bind<&Hud::OnScore>(&hud));
  EXPECT_EQ(hud.shown, (std::vector<std::string>{"score 12", "name ana"}));

  emitter.RemoveListener("score", Listener<int>::Bind<&Hud::OnScore>(&hud));
  emitter.Emit("score", score);
  EXPECT_EQ(hud.shown.size(), 2u);
}

TEST(EventEmitterTest, RemoveAllListenersByObjReachesEveryName) {
  IEventEmitter emitter;
  Hud hud;
  int others = 0;
  emitter.On("score", Listener<int>::Bind<&Hud::OnScore>(&hud));
  emitter.Once("name", Listener<std::string>::Bind<&Hud::OnName>(&hud));
  emitter.On("score", Listener<int>([&](int) { ++others; }));
  // Takes the permanent and the one-time registration under both names, while the lambda on
  // "score" stays.
  emitter.RemoveAllListenersByObj(&hud);
  const Value score[] = {Value(1)};
  const Value name[] = {Value("b")};
  emitter.Emit("score", score);
  emitter.Emit("name", name);
  EXPECT_TRUE(hud.shown.empty());
  EXPECT_EQ(others, 1);

  emitter.RemoveAllListeners("score");
  emitter.Emit("score", score);
  EXPECT_EQ(others, 1);
}

TEST(EventEmitterTest, ParamsAndJsonObjectsReachListenersAsTheSameObject) {
  IEventEmitter emitter;
  emitter.On("reward", Listener<EventParamsPtr>([](EventParamsPtr params) {
               // The listener writes to the object it receives, and the caller sees "granted"
               // afterwards because both hold the same one.
               params->Set("granted", params->Get("coins") == Value(5));
             }));
  JsonObjectPtr seen;
  emitter.On("config", Listener<JsonObjectPtr>([&](JsonObjectPtr json) { seen = json; }));

  auto params = std::make_shared<EventParams>();
  params->Set("coins", 5);
  const Value args[] = {Value::FromObject(params)};
  emitter.Emit("reward", args);
  EXPECT_EQ((*params)["granted"], Value(true));
  // Reading a key that was not set gives the empty value.
  EXPECT_TRUE((*params)["absent"].IsNone());

  auto json = std::make_shared<JsonObject>(JsonObject{{"mode", Value("duel")}});
  const Value jsonArgs[] = {Value::FromObject(json)};
  emitter.Emit("config", jsonArgs);
  EXPECT_EQ(seen, json);
  // The value holds event parameters, not a JSON object, so the types do not match.
  EXPECT_THROW(emitter.Emit("config", args), EventTypeError);
  // With no value given, the listener receives a null pointer, which replaces the object seen
  // before.
  emitter.Emit("config");
  EXPECT_EQ(seen, nullptr);
}

TEST(EventEmitterTest, SceneNodesTravelAsHandles) {
  Engine engine;
  Node* head = engine.CreateNode("head");
  IEventEmitter emitter;
  std::vector<Handle<Node>> seen;
  emitter.On("picked", Listener<Handle<Node>>([&](Handle<Node> node) { seen.push_back(node); }));
  // A node is sent as its handle, wrapped in a shared object, because a Value carries objects that
  // way.
  const Value args[] = {Value::FromObject(std::make_shared<Handle<Node>>(head->GetHandle()))};
  emitter.Emit("picked", args);
  // The missing argument becomes a null handle, so the listener still runs and must allow for it.
  emitter.Emit("picked");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Get(), head);
  EXPECT_TRUE(seen[1].IsNull());
  const Value wrong[] = {Value("head")};
  EXPECT_THROW(emitter.Emit("picked", wrong), EventTypeError);
}

TEST(EventEmitterTest, ListenerMayClearTheEmitterWhileItIsRaised) {
  IEventEmitter emitter;
  int after = 0;
  // Clearing does not cut the running emission short: the second listener is still called once.
  // Afterwards the name is gone and raising it does nothing.
  emitter.On("quit", Listener<>([&] { emitter.Clear(); }));
  emitter.On("quit", Listener<>([&] { ++after; }));
  emitter.Emit("quit");
  EXPECT_EQ(after, 1);
  EXPECT_EQ(emitter.Find("quit"), nullptr);
  emitter.Emit("quit");
  EXPECT_EQ(after, 1);
}

TEST(EventCenterTest, OneInstanceUntilTheSingletonsAreDestroyed) {
  std::shared_ptr<EventCenter> center = EventCenter::GetInstance();
  EXPECT_EQ(EventCenter::GetInstance(), center);
  int calls = 0;
  center->On("tick", Listener<>([&] { ++calls; }));
  EventCenter::GetInstance()->Emit("tick");
  EXPECT_EQ(calls, 1);

  SingletonManager::DestroyAllSingleton();
  // The old pointer is still held, so the new instance cannot reuse its address and the comparison
  // is meaningful.
  std::shared_ptr<EventCenter> fresh = EventCenter::GetInstance();
  EXPECT_NE(fresh, center);
  fresh->Emit("tick");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace coil
