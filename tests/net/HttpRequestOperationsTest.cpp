#include "net/http/HttpRequestOperations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "HttpFixture.h"
#include "engine/web/WebForm.h"
#include "net/NetManagerZephlyCS.h"
#include "support/ScopedSetting.h"
#include "support/StalledListener.h"

namespace coil::test {
namespace {

using namespace std::chrono_literals;
using HeaderMap = HttpRequestOperations::HeaderMap;
using Bytes = HttpRequestOperations::Bytes;

// What TesselGetRequest reported: the body text or the error name.
struct TesselResult {
  int calls = 0;
  std::optional<std::string> body;
  std::optional<std::string> error;
};

class HttpRequestOperationsTest : public HttpFixture {
protected:
  void Tessel(const std::string& url, const HeaderMap& headers = {}) {
    manager->TesselGetRequest(
        url, headers,
        [this](const std::string& body) {
          NoteCall();
          ++tessel.calls;
          tessel.body = body;
        },
        [this](const std::string& error) {
          NoteCall();
          ++tessel.calls;
          tessel.error = error;
        });
  }

  HttpRequestOperations::WebRequestCallback Collect() {
    return [this](const std::shared_ptr<WebRequest>& request) {
      NoteCall();
      finished.push_back(request);
    };
  }

  std::unique_ptr<NetManagerZephlyCS> manager = std::make_unique<NetManagerZephlyCS>();
  TesselResult tessel;
  std::vector<std::shared_ptr<WebRequest>> finished;
};

TEST_F(HttpRequestOperationsTest, TesselGetRequestReportsTheBodyOfEveryStatus) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& request, int) {
    const int status = std::stoi(request.target.substr(1));
    return LoopbackHttpServer::Response::Status(status, "status " + std::to_string(status) + " body");
  });
  for (const int status : {200, 404, 500}) {
    SCOPED_TRACE(status);
    tessel = {};
    Tessel(server.Url("/" + std::to_string(status)), {{"X-Game", "snake"}});
    ASSERT_TRUE(PumpUntil([&] { return tessel.calls > 0; }));
    EXPECT_EQ(tessel.body, "status " + std::to_string(status) + " body");
    EXPECT_EQ(tessel.error, std::nullopt);
  }
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_TRUE(HasHeader(requests[0], "X-Game: snake"));
  EXPECT_TRUE(HasHeader(requests[0], "Cache-Control: no-cache"));
  EXPECT_EQ(callsOutsideFrames, 0);
}

// The one test that waits for the whole-request time-out.
TEST_F(HttpRequestOperationsTest, TesselGetRequestTimesOutAfterEightSecondsOnASilentServer) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Hang(); });
  const auto start = std::chrono::steady_clock::now();
  Tessel(server.Url("/"));
  ASSERT_TRUE(PumpUntil([&] { return tessel.calls > 0; }, 15s));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(tessel.error, "TimedOut");
  EXPECT_EQ(tessel.calls, 1);
  EXPECT_GE(elapsed, 7500ms);
  EXPECT_LT(elapsed, 12s);
  EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(HttpRequestOperationsTest, TesselGetRequestGivesUpConnectingAfterTwoSeconds) {
  StalledListener stalled;
  const auto start = std::chrono::steady_clock::now();
  Tessel(stalled.Url("/"));
  ASSERT_TRUE(PumpUntil([&] { return tessel.calls > 0; }, 10s));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(tessel.error, "ConnectionTimedOut");
  EXPECT_GE(elapsed, 1500ms);
  EXPECT_LT(elapsed, 6s);
}

TEST_F(HttpRequestOperationsTest, TesselGetRequestReportsErrorForABodyOverTheLimit) {
  const ScopedSetting<std::size_t> limit(&WebRequest::MaxBodyBytes, &WebRequest::SetMaxBodyBytes, 64);
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Ok(std::string(65, 'x')); });
  Tessel(server.Url("/"));
  ASSERT_TRUE(PumpUntil([&] { return tessel.calls > 0; }));
  EXPECT_EQ(tessel.error, "Error");
}

TEST_F(HttpRequestOperationsTest, RefusedCallsFailBeforeAnythingIsSent) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Ok(""); });
  const auto ignore = [](const std::string&) {};
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"malformed address", [&] { manager->TesselGetRequest("http//nowhere", HeaderMap{}, ignore, ignore); },
       "NetManagerZephlyCS.TesselGetRequest: malformed address"},
      {"other scheme", [&] { manager->TesselGetRequest("file:///etc/passwd", HeaderMap{}, ignore, ignore); },
       "unsupported scheme \"file\""},
      {"no header map", [&] { manager->TesselGetRequest(server.Url("/"), std::nullopt, ignore, ignore); },
       "a header map is needed"},
      {"no error callback", [&] { manager->TesselGetRequest(server.Url("/"), HeaderMap{}, ignore, nullptr); },
       "both the finished and the error callback"},
      {"web request to another scheme", [&] { manager->HttpGetRequest("gopher://127.0.0.1/", Collect()); },
       "NetManagerZephlyCS._HttpGetRequest: unsupported scheme"},
      {"web post to a malformed address",
       [&] { manager->HttpPostRequest("http://[::1/", std::optional<Bytes>(), std::optional<HeaderMap>(), Collect()); },
       "NetManagerZephlyCS._HttpPostRequest: malformed address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(Running(), 0u);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_EQ(tessel.calls, 0);
  EXPECT_TRUE(finished.empty());
}

TEST_F(HttpRequestOperationsTest, WebRequestsReachTheServerAsGetsAndPosts) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& request, int) {
    return LoopbackHttpServer::Response::Ok(request.method + " " + request.target);
  });
  WebForm form;
  form.AddField("player", "Ada L");
  form.AddField("score", 7);
  const Bytes raw = {'r', 0, 'w', 0xFF};
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* method;
    std::string body;
    const char* header;  // a header line the server must see, or empty
  };
  const Case cases[] = {
      {"get", [&] { manager->HttpGetRequest(server.Url("/get"), Collect()); }, "GET", "", ""},
      {"form", [&] { manager->HttpPostRequest(server.Url("/form"), &form, Collect()); }, "POST", "player=Ada%20L&score=7",
       "Content-Type: application/x-www-form-urlencoded"},
      {"no form", [&] { manager->HttpPostRequest(server.Url("/noform"), nullptr, Collect()); }, "GET", "", ""},
      {"bytes and headers",
       [&] {
         manager->HttpPostRequest(server.Url("/raw"), raw, HeaderMap{{"Content-Type", "application/octet-stream"}, {"X-Seq", "9"}},
                                  Collect());
       },
       "POST", std::string(raw.begin(), raw.end()), "X-Seq: 9"},
      {"neither bytes nor headers",
       [&] { manager->HttpPostRequest(server.Url("/neither"), std::nullopt, std::nullopt, Collect()); }, "GET", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finished.clear();
    const std::size_t before = server.RequestCount();
    c.call();
    ASSERT_TRUE(PumpUntil([&] { return !finished.empty(); }));
    ASSERT_EQ(finished.size(), 1u);
    const WebRequest& request = *finished[0];
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.Status(), 200);
    EXPECT_EQ(request.Method(), c.method);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), before + 1);
    const auto& seen = requests.back();
    EXPECT_EQ(request.Text(), seen.method + " " + seen.target);
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.body, c.body);
    if (*c.header != '\0') {
      EXPECT_TRUE(HasHeader(seen, c.header));
    }
  }
  EXPECT_EQ(callsOutsideFrames, 0);
}

TEST_F(HttpRequestOperationsTest, AFailedWebRequestStillReachesTheCallbackWithItsError) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Status(500, "broken"); });
  manager->HttpGetRequest(server.Url("/"), Collect());
  ASSERT_TRUE(PumpUntil([&] { return !finished.empty(); }));
  EXPECT_FALSE(finished[0]->Succeeded());
  EXPECT_EQ(finished[0]->Status(), 500);
  EXPECT_EQ(finished[0]->Error(), "HTTP status 500");
  EXPECT_EQ(finished[0]->Text(), "broken");
}

// A new manager replaces the socket component that hosts the old one's
// tasks: the task stops, the transfer goes, the callback never runs.
TEST_F(HttpRequestOperationsTest, ReplacingTheHostCancelsItsWebRequestTasks) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Hang(); });
  manager->HttpGetRequest(server.Url("/slow"), Collect());
  ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 1; }));
  EXPECT_EQ(Running(), 1u);
  auto replacement = std::make_unique<NetManagerZephlyCS>();
  EXPECT_EQ(manager->SocketComponent(), nullptr);
  EXPECT_EQ(Running(), 0u);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(finished.empty());
  // The old manager's operations find no host: nothing starts.
  manager->HttpGetRequest(server.Url("/late"), Collect());
  EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace coil::test
