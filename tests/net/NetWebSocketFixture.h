#pragma once

#include <string>
#include <vector>

#include "LoopbackWebSocketServer.h"
#include "SocketCompFixture.h"
#include "net/NetWebSocketComp.h"

namespace coil::test {

// What the main thread delivered to a WebSocket component's consumers, in order.
struct WebSocketDeliveries {
  struct Entry {
    std::string name;
    std::string text;
    Zephcore::Bytes data;
  };

  void Watch(NetWebSocketComp& component, const Engine& engine) {
    const auto add = [this, &engine](std::string name, std::string text, Zephcore::Bytes data = {}) {
      if (!engine.InFrame()) ++outsideFrames;
      entries.push_back(Entry{std::move(name), std::move(text), std::move(data)});
    };
    component.OnOpen([add](const std::string& text) { add("onOpen", text); });
    component.OnClose([add](const std::string& text) { add("onClose", text); });
    component.OnError([add](const std::string& text) { add("onError", text); });
    component.OnMessage([add](const std::string& text) { add("onMessage", text); });
    component.OnData([add](const Zephcore::Bytes& data) { add("onData", {}, data); });
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries) names.push_back(entry.name);
    return names;
  }
  bool Has(const std::string& name) const {
    for (const Entry& entry : entries) {
      if (entry.name == name) return true;
    }
    return false;
  }
  std::size_t Count() const { return entries.size(); }

  std::vector<Entry> entries;
  int outsideFrames = 0;
};

// The socket fixture's engine and log, with the live WebSocket component.
class NetWebSocketFixture : public SocketCompFixture {
protected:
  NetWebSocketComp& MakeWebSocket(WebSocketDeliveries& into) {
    NetWebSocketComp* component = NetWebSocketComp::CreateSocket();
    EXPECT_NE(component, nullptr);
    into.Watch(*component, *engine);
    return *component;
  }

  // Makes the live component, watched by `ws`, and opens it on the server.
  NetWebSocketComp& OpenOn(const LoopbackWebSocketServer& server) {
    NetWebSocketComp& component = MakeWebSocket(ws);
    component.Open(server.Url());
    EXPECT_TRUE(PumpUntil([&] { return ws.Has("onOpen") || ws.Has("onError"); }));
    EXPECT_EQ(ws.Names(), std::vector<std::string>{"onOpen"});
    return component;
  }

  WebSocketDeliveries ws;
};

}  // namespace coil::test
