#include "res/LoadLuaByWWW.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <thread>

#include "res/LuaWWWLoad.h"
#include "res/RemoteScriptAddress.h"
#include "support/EngineLogCapture.h"
#include "support/LoopbackHttpServer.h"

namespace coil {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;
using namespace std::chrono_literals;

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The request time-out is shared by all downloads, so it is saved and put back around each test.
// The short value keeps the tests with a silent server quick, since each such attempt lasts until
// the time-out. Saving happens in the initialiser list, before the constructor body overwrites the
// setting.
class LoadLuaByWWWTest : public ::testing::Test {
protected:
  LoadLuaByWWWTest() : m_savedTimeout(LoadLuaByWWW::RequestTimeout()) {
    LoadLuaByWWW::SetRequestTimeout(150ms);
  }
  ~LoadLuaByWWWTest() override { LoadLuaByWWW::SetRequestTimeout(m_savedTimeout); }

  test::EngineLogCapture log;

private:
  std::chrono::milliseconds m_savedTimeout;
};

TEST_F(LoadLuaByWWWTest, FetchesTheScriptWithATimeStampQuery) {
  LoopbackHttpServer server([](const auto&, int) { return Response::Ok("return 42"); });
  // Stamps taken before and after enclose the one in the request, so the test needn't know the
  // exact second. They have a fixed width with the year first, so comparing them as text compares
  // the times.
  const auto before = LoadLuaByWWW::TimeStamp(std::time(nullptr));
  const auto body = LuaWWWLoad::Instance().StarLoad(server.Url("/LuaScripts/ui/main.lua"));
  const auto after = LoadLuaByWWW::TimeStamp(std::time(nullptr));

  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(Text(*body), "return 42");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  std::smatch match;
  ASSERT_TRUE(std::regex_match(requests[0].target, match, std::regex(R"(/LuaScripts/ui/main\.lua\?v=(\d{14}))")))
      << requests[0].target;
  EXPECT_LE(before, match[1].str());
  EXPECT_GE(after, match[1].str());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LoadLuaByWWWTest, StampIsLocalTimeWithFourteenDigits) {
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and appears as "03" in the
  // stamp.
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 7;
  local.tm_min = 8;
  local.tm_sec = 9;
  // Lets mktime work out whether daylight saving applies. The fields are local time, and the stamp
  // must return the same digits.
  local.tm_isdst = -1;
  EXPECT_EQ(LoadLuaByWWW::TimeStamp(std::mktime(&local)), "20240305070809");
}

TEST_F(LoadLuaByWWWTest, QueryIsAppendedWithoutAnotherSeparator) {
  LoopbackHttpServer server([](const auto&, int) { return Response::Ok("x"); });
  LoadLuaByWWW download(server.Url("/a.lua?lang=en"));
  // The address already has a query, yet "?v=" is added as it stands and not turned into "&v=".
  EXPECT_TRUE(std::regex_match(download.Path(), std::regex(R"(http://127\.0\.0\.1:\d+/a\.lua\?lang=en\?v=\d{14})")));
  ASSERT_TRUE(download.StarLoad().has_value());
  // Cuts off scheme, host and port, because a request carries only the part from the path onwards.
  EXPECT_EQ(server.Requests().at(0).target, download.Path().substr(download.Path().find("/a.lua")));
}

TEST_F(LoadLuaByWWWTest, EmptyBodyEndsTheDownload) {
  LoopbackHttpServer server([](const auto&, int) { return Response::Ok(""); });
  LoadLuaByWWW download(server.Url("/empty.lua"));
  const auto body = download.StarLoad();
  // An empty body counts as a finished download, not as a failure: there is a value, it is empty,
  // and no retry follows.
  ASSERT_TRUE(body.has_value());
  EXPECT_TRUE(body->empty());
  EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(LoadLuaByWWWTest, RetriesFailedTransfersWithTheSameAddress) {
  struct Case {
    const char* name;
    Response failure;
    int failures;
  };
  const Case cases[] = {
      {"server error", Response::Status(500, "oops"), 3},
      {"not found", Response::Status(404), 1},
      {"closed without reply", Response::Close(), 5},
      {"silent until the time-out", Response::Hang(), 2},
  };
  for (const auto& c : cases) {
    LoopbackHttpServer server([&](const auto&, int index) {
      // The index counts requests from 0, so the first c.failures of them fail and the next one
      // succeeds. With 3 failures, requests 0 to 2 fail and request 3 answers "ok": four requests
      // in all, and 5 - 3 = 2 retries left. The case with 5 failures uses up the last retry.
      return index < c.failures ? c.failure : Response::Ok("ok");
    });
    LoadLuaByWWW download(server.Url("/retry.lua"));
    const auto body = download.StarLoad();
    ASSERT_TRUE(body.has_value()) << c.name;
    EXPECT_EQ(Text(*body), "ok") << c.name;
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), static_cast<std::size_t>(c.failures + 1)) << c.name;
    // The stamp isn't renewed between attempts, so each retry asks for exactly the same target.
    for (const auto& request : requests) EXPECT_EQ(request.target, requests[0].target) << c.name;
    EXPECT_EQ(download.RetriesLeft(), 5 - c.failures) << c.name;
  }
}

TEST_F(LoadLuaByWWWTest, NoBodyAfterSixAttemptsYieldsNone) {
  LoopbackHttpServer server([](const auto&, int) { return Response::Status(503); });
  LoadLuaByWWW download(server.Url("/never.lua"));
  EXPECT_EQ(download.StarLoad(), std::nullopt);
  // Six requests are the first attempt plus five retries.
  EXPECT_EQ(server.RequestCount(), 6u);
  EXPECT_EQ(download.Attempts(), 6);
  EXPECT_EQ(download.RetriesLeft(), 0);
  // One error covers the whole download and names the last status; the single attempts log none.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.HasErrorStartingWith("[LoadLuaByWWW.StarLoad]: no script after 6 attempts: HTTP status 503"));
}

TEST_F(LoadLuaByWWWTest, AttemptStepsProduceNothingUntilTheRequestIsDone) {
  LoopbackHttpServer server([](const auto&, int) { return Response::Ok("body"); });
  LoadLuaByWWW download(server.Url("/steps.lua"));
  // Steps through one attempt by hand, without the retries of StarLoad. MoveNext advances it and
  // Current stays empty while the request is still running.
  auto attempt = download.LoadWWW();
  int steps = 0;
  std::optional<std::vector<std::uint8_t>> last;
  while (attempt.MoveNext()) {
    ++steps;
    last = attempt.Current();
    // Waits briefly between steps, so the transfer can proceed without a busy loop.
    if (!last) std::this_thread::sleep_for(1ms);
  }
  EXPECT_GE(steps, 1);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(Text(*last), "body");
  // A finished attempt stays finished. Calling DeInit twice afterwards must do no harm.
  EXPECT_FALSE(attempt.MoveNext());
  download.DeInit();
  download.DeInit();
}

TEST_F(LoadLuaByWWWTest, AnAttemptCanBeSteppedAfterDeInitAndAfterItsDownload) {
  LoopbackHttpServer server([](const auto&, int) { return Response::Hang(); });
  auto download = std::make_unique<LoadLuaByWWW>(server.Url("/hangs.lua"));
  auto disposed = download->LoadWWW();
  ASSERT_TRUE(disposed.MoveNext());
  download->DeInit();
  EXPECT_TRUE(disposed.MoveNext()) << "the disposed request ends the sequence";
  EXPECT_FALSE(disposed.Current().has_value());
  EXPECT_FALSE(disposed.MoveNext());

  auto orphan = download->LoadWWW();
  download.reset();
  int steps = 0;
  while (orphan.MoveNext()) {
    ++steps;
    if (!orphan.Current()) std::this_thread::sleep_for(1ms);
  }
  EXPECT_GE(steps, 1);
  EXPECT_FALSE(orphan.Current().has_value()) << "the time-out ends it";
}

TEST_F(LoadLuaByWWWTest, PlainHttpToOtherHostsIsRefusedWithoutTraffic) {
  // The mapped form reaches the same loopback listener, so a missing check
  // would show up as a request to the server and nowhere else.
  LoopbackHttpServer server([](const auto&, int) { return Response::Ok("print('pwned')"); });
  const std::string mapped = "http://[::ffff:127.0.0.1]:" + std::to_string(server.Port()) + "/a.lua";
  LoadLuaByWWW download(mapped);
  EXPECT_EQ(download.StarLoad(), std::nullopt);
  // The refusal comes before the first attempt and uses up none of the retries. Like a failed
  // download, it ends with no value and one error.
  EXPECT_EQ(download.Attempts(), 0);
  EXPECT_EQ(server.RequestCount(), 0u);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.HasErrorStartingWith("[LoadLuaByWWW.StarLoad]: script download refused: plain http"));
}

TEST_F(LoadLuaByWWWTest, LocalhostIsALoopbackHost) {
  LoopbackHttpServer server([](const auto&, int) { return Response::Ok("local"); });
  const auto body = LuaWWWLoad::Instance().StarLoad("http://localhost:" + std::to_string(server.Port()) + "/a.lua");
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(Text(*body), "local");
}

TEST(RemoteScriptAddress, AcceptsHttpsAndLoopbackHttpOnly) {
  const std::pair<const char*, bool> cases[] = {
      {"https://cdn.example.com/LuaScripts/a.lua?v=1", true},
      {"HTTPS://cdn.example.com/a.lua", true},
      {"http://127.0.0.1:8080/a.lua", true},
      {"http://127.45.6.7/a.lua", true},
      {"http://localhost/a.lua", true},
      {"http://LocalHost:9000/a.lua", true},
      {"http://[::1]:9000/a.lua", true},
      {"http://example.com/a.lua", false},
      {"http://10.0.0.1/a.lua", false},
      {"http://128.0.0.1/a.lua", false},
      {"http://127.0.0.1.example.com/a.lua", false},
      {"http://localhost.example.com/a.lua", false},
      {"http://127.0.0.1@example.com/a.lua", false},
      {"http://[::ffff:127.0.0.1]/a.lua", false},
      {"ftp://127.0.0.1/a.lua", false},
      {"file:///a.lua", false},
      {"127.0.0.1/a.lua", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) {
    // Refusal returns the reason as text, and an empty text means that the address is allowed.
    EXPECT_EQ(RemoteScriptAddress::Refusal(url).empty(), allowed) << url << ": " << RemoteScriptAddress::Refusal(url);
  }
}

}  // namespace
}  // namespace coil
