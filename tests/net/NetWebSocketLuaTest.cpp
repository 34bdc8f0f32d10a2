#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "NetWebSocketFixture.h"
#include "TestCertificate.h"
#include "ScriptedFixture.h"
#include "bind/Bind.h"
#include "net/lua/NetBindings.h"
#include "support/LuaChunks.h"
#include "support/TestScripts.h"

namespace coil::test {
namespace {

// A script environment with the networking bindings beside the engine whose
// frames deliver the WebSocket events.
class NetWebSocketLuaTest : public ScriptedFixture<NetWebSocketFixture> {
protected:
  NetWebSocketLuaTest() {
    Script::Binder binder(state->L());
    Zephly::Lua::BindNet(binder);
  }

  void TearDown() override {
    ScriptedFixture::TearDown();
    NetWebSocketComp::ClearTrustedRoots();
  }

  std::string Global(const char* name) { return EvalExpression<std::string>(state->L(), name); }
};

TEST_F(NetWebSocketLuaTest, AScriptOpensExchangesTextAndBytesAndHearsThePeerClose) {
  LoopbackWebSocketServer server;
  ASSERT_EQ(Run("url = '" + server.Url("/game") + "'\n" + ReadTestScript("net/lua/WebSocketExchange.lua")),
            "");
  ASSERT_TRUE(PumpUntil([&] { return Global("events").ends_with("close bye;"); })) << Global("events");
  EXPECT_EQ(Global("events"), "open[];message hi;data 3;close bye;");
  EXPECT_TRUE(scriptErrors.empty());
}

TEST_F(NetWebSocketLuaTest, SettingsPauseAndAddressErrorsAsScriptsSeeThem) {
  EXPECT_EQ(Run(ReadTestScript("net/lua/WebSocketSettings.lua")),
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
