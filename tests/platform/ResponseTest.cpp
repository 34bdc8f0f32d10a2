/*
 * Posts messages to the engine and checks that the node "Response" turns them into callbacks on
 * the current platform binding, with a log line for each. The constructor registers a recorder for
 * every operation used here, and each one appends "id:body" to raised. Tests run one frame between
 * Send and their checks so that the posted message is delivered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "diag/Log.h"
#include "platform/Response.h"

namespace coil {
namespace {

class ResponseTest : public test::PlatformFixture {
protected:
  ResponseTest() {
    Halden::Log::setLogLevel(0);
    // Asking for the binding here makes it before any message arrives, and the recorders below are
    // registered on that same object.
    platform = Manager()->CurPlatform();
    for (const char* id : {"OnTokenRefresh", "OnClickBack", "OnGetQRCode", "OnShareCircleCompleted", "OnAdCallback"}) {
      // id is captured as a pointer, which stays valid after the loop because it points to a
      // string literal.
      platform->Register(id, [this, id](std::string body) { raised.push_back(std::string(id) + ":" + body); });
    }
  }

  void Send(const std::string& node, const std::string& operation, const std::string& body) {
    engine.Messages().Post({node, operation, body});
  }

  std::shared_ptr<BasePlatform> platform;
  std::vector<std::string> raised;
};

// Every host message through the engine's messages to the node "Response".
TEST_F(ResponseTest, HostMessagesReachTheirCallbacks) {
  // OnClickBack is the odd one: its body "ignored" is dropped, so the callback gets an empty
  // string and the log shows the fixed word "content". The other operations pass the body on
  // unchanged and log it.
  const struct {
    const char* operation;
    const char* body;
    const char* raised;
    const char* line;
  } cases[] = {
      {"OnClickBack", "ignored", "OnClickBack:", "[OnClickBack]content"},
      {"OnGetQRCode", "{\"qr\":1}", "OnGetQRCode:{\"qr\":1}", "[OnGetQRCode]{\"qr\":1}"},
      {"OnShareCircleCompleted", "{\"ok\":true}", "OnShareCircleCompleted:{\"ok\":true}",
       "[OnShareCircleCompleted]{\"ok\":true}"},
      {"OnAdCallback", "{\"id\":105}", "OnAdCallback:{\"id\":105}", "[OnAdCallback]{\"id\":105}"},
  };
  for (const auto& c : cases) {
    raised.clear();
    lines.clear();
    Send("Response", c.operation, c.body);
    engine.RunFrame(0.016);
    EXPECT_EQ(raised, std::vector<std::string>{c.raised}) << c.operation;
    EXPECT_EQ(LinesWith(c.line).size(), 1u) << c.operation;
  }
}

TEST_F(ResponseTest, TokenReachesTheScriptsButNoLogLine) {
  const std::string token = "tok-5f1e9c0a-SECRET";
  Send("Response", "OnTokenRefresh", token);
  engine.RunFrame(0.016);
  EXPECT_EQ(raised, std::vector<std::string>{"OnTokenRefresh:" + token});
  // The operation must still be logged, so the test cannot pass just because nothing was written.
  EXPECT_EQ(LinesWith("[OnTokenRefresh]").size(), 1u);
  EXPECT_TRUE(LinesWith("SECRET").empty());
}

// Misaddressed messages: a warning each, no callback, and never the body.
TEST_F(ResponseTest, MissingNodeOrOperationOnlyWarns) {
  const struct {
    const char* node;
    const char* operation;
  } cases[] = {{"Responses", "OnAdCallback"}, {"Response", "OnAdCallbacks"}, {"RUV", "OnClickBack"}};
  // The cases miss in different ways: "Responses" is a wrong node name, "OnAdCallbacks" a wrong
  // operation on the right node. The single warning must name the operation so that the mistake
  // can be found.
  for (const auto& c : cases) {
    lines.clear();
    Send(c.node, c.operation, "body-SECRET");
    engine.RunFrame(0.016);
    ASSERT_EQ(lines.size(), 1u) << c.node << "." << c.operation;
    EXPECT_NE(lines[0].find(c.operation), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("SECRET"), std::string::npos) << lines[0];
  }
  // raised is not cleared between the cases, so this one check covers them together.
  EXPECT_TRUE(raised.empty());
}

// The binding is made by the first message when the scripts have not asked for it.
TEST_F(ResponseTest, MessageBeforeFirstUseMakesTheBinding) {
  // This discards the manager whose binding the constructor made. The new one has no recorders
  // registered, so the message both creates a binding and finds no callback for its operation.
  // Clearing lines after Manager() keeps the new manager's own start-up output out of the counts.
  SingletonBase<PlatformManager>::Destroy();
  Manager();
  lines.clear();
  Send("Response", "OnAdCallback", "{}");
  engine.RunFrame(0.016);
  EXPECT_EQ(LinesWith("[BasePlatform]init").size(), 1u);
  EXPECT_EQ(LinesWith("SDK Callback Invoked not found  OnAdCallback").size(), 1u);
}

}  // namespace
}  // namespace coil
