#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "HttpFixture.h"
#include "ScriptedFixture.h"
#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "net/lua/NetBindings.h"
#include "support/LuaChunks.h"
#include "support/TestScripts.h"

namespace coil::test {
namespace {

// A script environment with the networking bindings and the engine's web
// request, beside an engine whose frames run the requests' callbacks.
class HttpLuaTest : public ScriptedFixture<HttpFixture> {
protected:
  HttpLuaTest() {
    Script::Binder binder(state->L());
    Lua::BindWebRequest(binder);
    Zephly::Lua::BindNet(binder);
  }

  std::string Global(const char* name) { return GlobalText(name, "<nil>"); }
};

TEST_F(HttpLuaTest, AScriptMakesEveryKindOfRequestAndReadsTheOutcome) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& request, int) {
    LoopbackHttpServer::Response response = LoopbackHttpServer::Response::Status(
        request.target == "/missing" ? 404 : 200, request.method + " " + request.target + " " + request.body);
    response.headers = {"X-Served-By: loopback"};
    return response;
  });
  ASSERT_EQ(Run("base = '" + server.Url("") + "'\n" + ReadTestScript("net/lua/HttpRequests.lua")),
            "");
  ASSERT_TRUE(PumpUntil([&] {
    return Global("tessel") != "<nil>" && Global("got") != "<nil>" && Global("posted") != "<nil>" &&
           Global("raw") != "<nil>" && Global("none") != "<nil>" && Global("missing") != "<nil>";
  }));
  EXPECT_EQ(Global("tessel"), "GET /missing ");
  EXPECT_EQ(Global("got"), "GET 200 true [GET /get ] loopback loopback");
  EXPECT_EQ(Global("posted"), "POST /form a=b%20c&n=3");
  EXPECT_EQ(Global("raw"), std::string("POST /raw r\0w", 13));
  EXPECT_EQ(Global("none"), "GET");
  EXPECT_EQ(Global("missing"), "404 HTTP status 404");
  EXPECT_EQ(Global("limit"), "67108864");
  EXPECT_EQ(callsOutsideFrames, 0);
  EXPECT_TRUE(scriptErrors.empty()) << scriptErrors.front();
}

TEST_F(HttpLuaTest, RefusedRequestsAreErrorsInTheCallingScript) {
  ASSERT_EQ(Run(R"(
    net = Native.NetManagerZephlyCS()
    local function ignore() end
    local ok, message = pcall(function() net:TesselGetRequest("ftp://127.0.0.1/", {}, ignore, ignore) end)
    scheme = tostring(ok) .. " " .. message
    ok, message = pcall(function() net:TesselGetRequest("http://127.0.0.1/", nil, ignore, ignore) end)
    headers = tostring(ok) .. " " .. message
    ok, message = pcall(function() net:_HttpGetRequest("not an address", ignore) end)
    malformed = tostring(ok) .. " " .. message
  )"),
            "");
  EXPECT_NE(Global("scheme").find("false"), std::string::npos);
  EXPECT_NE(Global("scheme").find("unsupported scheme \"ftp\""), std::string::npos) << Global("scheme");
  EXPECT_NE(Global("headers").find("a header map is needed"), std::string::npos) << Global("headers");
  EXPECT_NE(Global("malformed").find("_HttpGetRequest: malformed address"), std::string::npos) << Global("malformed");
  EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace coil::test
