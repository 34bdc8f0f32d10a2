/*
 * Adds the "main" component to a node and checks that it delivers the messages queued on the
 * shared notification manager as engine frames run. Messages wait until a frame, and delivery
 * stops once the node is destroyed.
 */
#include "events/MainComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "events/EventsComponents.h"
#include "events/NotificationManager.h"

namespace coil {
namespace {

TEST(MainComponentTest, PumpsTheBusOncePerRenderedFrame) {
  // Must come before the component is added, as it is looked up by name.
  RegisterEventsComponents();
  Engine engine;
  Node* start = engine.CreateNode("Start");
  Component* main = AddComponent(*start, "main");
  ASSERT_NE(dynamic_cast<MainComponent*>(main), nullptr);
  EXPECT_EQ(main->ClassName(), "main");

  auto bus = Tarnvik::NotificationManager::Instance();
  std::vector<std::string> received;
  bus->Subscribe("_main.test", Tarnvik::MsgCallback([&](Tarnvik::MessageObject& message) {
    received.push_back(message.MsgName);
  }));

  bus->Notify("_main.test", 1);
  EXPECT_TRUE(received.empty());
  engine.RunFrame(1.0 / 60);
  ASSERT_EQ(received.size(), 1u);

  // Without a frame nothing is delivered, with one it is.
  bus->Notify("_main.test", 2);
  EXPECT_EQ(received.size(), 1u);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(received.size(), 2u);

  engine.DestroyNow(*start);
  bus->Notify("_main.test", 3);
  engine.RunFrame(1.0 / 60);
  // With its node destroyed the component no longer pumps the manager, so the third message stays
  // undelivered and the count remains two.
  EXPECT_EQ(received.size(), 2u);
  bus->Reset();
  Tarnvik::NotificationManager::Instance()->Update();
}

}  // namespace
}  // namespace coil
