#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "NetWebSocketFixture.h"
#include "TestCertificate.h"
#include "bind/Bind.h"
#include "bind/ErrorSink.h"
#include "net/lua/NetBindings.h"
#include "support/LuaChunks.h"

namespace coil::test {
namespace {

// A script environment with the networking bindings beside the engine whose
// frames deliver the WebSocket events.
class NetWebSocketLuaTest : public NetWebSocketFixture {
protected:
  NetWebSocketLuaTest() {
    m_previousSink = Script::SetErrorSink([this](std::string_view message) { scriptErrors.emplace_back(message); });
    Script::Binder binder(state->L());
    Zephly::Lua::BindNet(binder);
  }
  ~NetWebSocketLuaTest() override { Script::SetErrorSink(std::move(m_previousSink)); }

  void TearDown() override {
    // The component holds script functions: it goes before the environment.
    NetWebSocketFixture::TearDown();
    NetWebSocketComp::ClearTrustedRoots();
    state.reset();
  }

  std::string Run(std::string_view code) { return RunChunk(state->L(), code); }
  std::string Global(const char* name) { return EvalExpression<std::string>(state->L(), name); }

  std::unique_ptr<Script::State> state = std::make_unique<Script::State>();
  std::vector<std::string> scriptErrors;

private:
  Script::ErrorSink m_previousSink;
};

TEST_F(NetWebSocketLuaTest, AScriptOpensExchangesTextAndBytesAndHearsThePeerClose) {
  LoopbackWebSocketServer server;
  ASSERT_EQ(Run("url = '" + server.Url("/game") + R"('
    events = ""
    ws = Native.NetWebSocket()
    ws:OnOpen(function(text)
      events = events .. "open[" .. text .. "];"
      ws:Send("hi")
      ws:SendBytes("\0\1\2")
    end)
    ws:OnMessage(function(text) events = events .. "message " .. text .. ";" end)
    ws:OnData(function(bytes)
      events = events .. "data " .. #bytes .. ";"
      assert(bytes == "\0\1\2")
      ws:Send("close:bye")
    end)
    ws:OnClose(function(message) events = events .. "close " .. message .. ";" end)
    ws:OnError(function(text) events = events .. "error " .. text .. ";" end)
    ws:Open(url)
  )"),
            "");
  ASSERT_TRUE(PumpUntil([&] { return Global("events").ends_with("close bye;"); })) << Global("events");
  EXPECT_EQ(Global("events"), "open[];message hi;data 3;close bye;");
  EXPECT_TRUE(scriptErrors.empty());
}

TEST_F(NetWebSocketLuaTest, SettingsPauseAndAddressErrorsAsScriptsSeeThem) {
  EXPECT_EQ(Run(R"(
    assert(Native.NetWebSocket.MaxMessageSize == 64 * 1024 * 1024)
    Native.NetWebSocket.MaxMessageSize = 4096
    assert(Native.NetWebSocket.MaxMessageSize == 4096)
    assert(not pcall(function() Native.NetWebSocket.MaxMessageSize = 0 end))
    Native.NetWebSocket.MaxMessageSize = 64 * 1024 * 1024
    local ws = Native.NetWebSocket()
    ws.Pause = true
    assert(ws.Pause == true)
    ws:Send("dropped: there is no connection")
    ws:SendBytes("\0")
    ws:Close()
    local ok, message = pcall(function() ws:Open("http://127.0.0.1:1/") end)
    assert(not ok)
    assert(string.find(message, 'the scheme "http" is not ws or wss', 1, true), message)
  )"),
            "");
  EXPECT_EQ(NetWebSocketComp::MaxMessageSize(), Web::WebSocketSettings::kDefaultMaxMessageSize);
}

TEST_F(NetWebSocketLuaTest, AScriptTrustsADevelopmentCertificate) {
  LoopbackWebSocketServer server(LoopbackWebSocketServer::Options::Tls());
  lua_pushstring(state->L(), kTestCertificatePem);
  lua_setglobal(state->L(), "pem");
  ASSERT_EQ(Run("url = '" + server.Url() + R"('
    Native.NetWebSocket.AddTrustedRoot(pem)
    opened = "no"
    ws = Native.NetWebSocket()
    ws:OnOpen(function() opened = "yes" end)
    ws:OnError(function(text) opened = text end)
    ws:Open(url)
  )"),
            "");
  ASSERT_TRUE(PumpUntil([&] { return Global("opened") != "no"; }));
  EXPECT_EQ(Global("opened"), "yes");
}

TEST_F(NetWebSocketLuaTest, AnOlderObjectIsDeafAfterANewOneReplacesIt) {
  LoopbackWebSocketServer server;
  ASSERT_EQ(Run("url = '" + server.Url() + R"('
    old = Native.NetWebSocket()
    oldEvents = ""
    old:OnOpen(function() oldEvents = oldEvents .. "open;" end)
    old:Open(url)
    fresh = Native.NetWebSocket()
    freshEvents = ""
    fresh:OnOpen(function() freshEvents = freshEvents .. "open;" end)
    fresh:Open(url)
    old:OnOpen(function() oldEvents = oldEvents .. "late;" end)
    old:Open(url)
  )"),
            "");
  ASSERT_TRUE(PumpUntil([&] { return Global("freshEvents") == "open;"; }));
  EXPECT_EQ(Global("oldEvents"), "");
  EXPECT_TRUE(Logged(LogType::Warning, "NetWebSocket.Open: ignored, a newer NetWebSocket has replaced"));
}

}  // namespace
}  // namespace coil::test
