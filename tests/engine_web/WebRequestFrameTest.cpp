/*
 * Drives web requests against a loopback HTTP server and checks when they finish, what they report
 * and when their callbacks run. A transfer advances either through engine frames or inside Wait(),
 * while an OnDone callback runs only in a frame, so the tests count calls separately from
 * completion. The request tests with callbacks create an Engine first; the header and body-limit
 * tests need only Wait(). The last two tests use no network and check address validation and form
 * encoding as plain text functions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/web/WebAddress.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebRequestDriver.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedSetting.h"

namespace coil {
namespace {

using test::LoopbackHttpServer;
using namespace std::chrono_literals;

// Runs engine frames until the request is done, or about five seconds pass.
bool FramesUntilDone(Engine& engine, const WebRequest& request) {
  // A steady clock keeps the limit independent of wall-clock changes. A stuck transfer then yields
  // false and fails the caller's ASSERT instead of hanging the run.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!request.IsDone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.RunFrame(1.0 / 60);
    // The pause gives the server real time to answer. Without it the loop would spin through
    // frames far faster than a response can arrive.
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(WebRequestFrames, TheEngineDrivesTheTransferAndRunsOnDoneInsideAFrame) {
  Engine engine;
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Ok("framed"); });
  WebRequest request(server.Url("/"));
  int calls = 0;
  bool inFrame = false;
  request.OnDone([&] {
    // InFrame() has to be sampled here, because the checks after the loop run when no frame is in
    // progress.
    ++calls;
    inFrame = engine.InFrame();
  });
  ASSERT_TRUE(FramesUntilDone(engine, request));
  // The frame that completes the transfer runs the callback too.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(inFrame);
  EXPECT_EQ(request.Text(), "framed");
  // Three further frames would expose a callback that is repeated while the finished request
  // object still exists.
  engine.RunFrames(3, 1.0 / 60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(WebRequestDriver::Main()->RunningCount(), 0u);
}

TEST(WebRequestFrames, WaitDrivesTheTransferWithoutRunningCallbacks) {
  Engine engine;
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Ok("x"); });
  WebRequest request(server.Url("/"));
  int calls = 0;
  request.OnDone([&] { ++calls; });
  // Wait() finishes the transfer but leaves the callback pending: the count is 0 right after it
  // and becomes 1 in the frame that follows.
  request.Wait();
  EXPECT_TRUE(request.Succeeded());
  EXPECT_EQ(calls, 0);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(calls, 1);
}

TEST(WebRequestFrames, ARefusedAddressEndsAtOnceAndStillCallsBackInTheNextFrame) {
  Engine engine;
  WebRequest request("ftp://127.0.0.1/file");
  // The constructor itself refuses the scheme, so the request is done before a frame has run.
  // OnDone is registered after that point and must still be honoured.
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Outcome(), WebOutcome::Failed);
  EXPECT_NE(request.Error().find("unsupported scheme \"ftp\""), std::string::npos) << request.Error();
  int calls = 0;
  request.OnDone([&] { ++calls; });
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(calls, 1);
}

TEST(WebRequestFrames, DisposeDropsTheCallbackAndAbortKeepsIt) {
  Engine engine;
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Hang(); });
  WebRequest disposed(server.Url("/a"));
  WebRequest aborted(server.Url("/b"));
  int disposedCalls = 0;
  int abortedCalls = 0;
  disposed.OnDone([&] { ++disposedCalls; });
  aborted.OnDone([&] { ++abortedCalls; });
  // Both requests are still pending after this frame. Their endings therefore come from the two
  // calls below and not from a response.
  engine.RunFrame(1.0 / 60);
  disposed.Dispose();
  aborted.Abort();
  // Both transfers leave the driver at once, without waiting for a frame. Only the callback of the
  // aborted request is put off to the next one.
  EXPECT_EQ(WebRequestDriver::Main()->RunningCount(), 0u);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(disposedCalls, 0);
  EXPECT_EQ(abortedCalls, 1);
  EXPECT_EQ(aborted.Outcome(), WebOutcome::Aborted);
  EXPECT_EQ(aborted.Error(), "aborted");
}

TEST(WebRequestFrames, ACallbackMayStartTheNextRequest) {
  Engine engine;
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& request, int) {
    // Echoing the target makes each body identify its request, so "/second" proves that the text
    // belongs to the request made in the callback.
    return LoopbackHttpServer::Response::Ok(request.target);
  });
  WebRequest first(server.Url("/first"));
  std::unique_ptr<WebRequest> second;
  // The new request is created while the driver is still delivering the first one's callback, so
  // delivery must tolerate a request being added in the middle.
  first.OnDone([&] { second = std::make_unique<WebRequest>(server.Url("/second")); });
  ASSERT_TRUE(FramesUntilDone(engine, first));
  ASSERT_TRUE(second);
  ASSERT_TRUE(FramesUntilDone(engine, *second));
  EXPECT_EQ(second->Text(), "/second");
}

TEST(WebRequest, ResponseHeadersAreLookedUpIgnoringCaseAndRepeatsAreJoined) {
  LoopbackHttpServer server([](const auto&, int) {
    LoopbackHttpServer::Response response = LoopbackHttpServer::Response::Ok("");
    // The two spellings of one name must merge in the order received, giving "one, two".
    response.headers = {"X-Coil-Tag: one", "x-coil-tag: two", "Content-Type: text/plain"};
    return response;
  });
  WebRequest request(server.Url("/"));
  request.Wait();
  EXPECT_EQ(request.ResponseHeader("X-COIL-TAG"), "one, two");
  EXPECT_EQ(request.ResponseHeader("content-type"), "text/plain");
  // An absent header gives nullopt, which keeps it distinct from a header that is present with an
  // empty value.
  EXPECT_EQ(request.ResponseHeader("X-Absent"), std::nullopt);
  const auto headers = request.ResponseHeaders();
  // The map keeps one entry under the spelling that came first, and its own lookup is
  // case-sensitive. Only ResponseHeader() ignores case.
  ASSERT_EQ(headers.count("X-Coil-Tag"), 1u);
  EXPECT_EQ(headers.at("X-Coil-Tag"), "one, two");
  EXPECT_EQ(headers.count("x-coil-tag"), 0u);
}

// The limit holds both when the length is announced and when the body only
// ends with the connection.
TEST(WebRequest, ABodyOverTheLimitFailsTheTransfer) {
  // The limit is a static setting shared by all requests, so it is changed through a scoped object
  // that knows both the getter and the setter.
  const test::ScopedSetting<std::size_t> limit(&WebRequest::MaxBodyBytes, &WebRequest::SetMaxBodyBytes, 1000);
  for (const bool closeDelimited : {false, true}) {
    SCOPED_TRACE(closeDelimited ? "close-delimited" : "with Content-Length");
    LoopbackHttpServer server([closeDelimited](const auto& request, int) {
      LoopbackHttpServer::Response response = LoopbackHttpServer::Response::Ok(
          std::string(request.target == "/big" ? 5000 : 1000, 'b'));
      response.closeDelimited = closeDelimited;
      return response;
    });
    WebRequest big(server.Url("/big"));
    big.Wait();
    EXPECT_EQ(big.Outcome(), WebOutcome::Failed);
    EXPECT_EQ(big.Error(), "the response body is larger than the limit of 1000 bytes");
    // Bytes that arrived before the limit was hit are not handed out as a partial body.
    EXPECT_TRUE(big.Body().empty());
    WebRequest fits(server.Url("/fits"));
    fits.Wait();
    EXPECT_TRUE(fits.Succeeded()) << fits.Error();
    // A body of exactly 1000 bytes passes, so the limit is inclusive.
    EXPECT_EQ(fits.Body().size(), 1000u);
  }
}

TEST(WebAddress, OnlyWellFormedHttpAndHttpsAddressesWithAHostPass) {
  struct Case {
    const char* url;
    const char* problem;  // a part of the refusal, or empty
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/a?b=c", ""},
      {"HTTPS://example.org/", ""},
      {"", "empty"},
      {"example.org/page", "malformed address"},
      {"ftp://example.org/", "unsupported scheme \"ftp\""},
      {"file:///etc/passwd", "unsupported scheme \"file\""},
      {"ws://example.org/", "unsupported scheme \"ws\""},
      {"http://", "malformed address"},
      {"http://exa mple.org/", "malformed address"},
      {"http://example.org:99999/", "malformed address"},
  };
  for (const Case& c : cases) {
    const std::string problem = WebAddress::Problem(c.url);
    // An accepted address needs an equality check: find("") succeeds at position 0 in any text, so
    // the substring test would pass even for a refusal.
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.url;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.url << ": " << problem;
    }
  }
  // This address has 9 + 9000 = 9009 characters and is well formed otherwise, so only its length
  // can cause the refusal.
  EXPECT_NE(WebAddress::Problem("http://a/" + std::string(9000, 'x')).find("longer than"), std::string::npos);
}

TEST(WebForm, FieldsAreEncodedInOrderWithReservedBytesEscaped) {
  WebForm form;
  EXPECT_TRUE(form.Encoded().empty());
  form.AddField("name", "Ada Lovelace");
  form.AddField("a&b", "1=2");
  form.AddField("score", 42);
  form.AddField("name", "ü~");
  const auto encoded = form.Encoded();
  // A space becomes %20 and not a plus sign, & and = are escaped inside names and values, ü
  // becomes its two UTF-8 bytes, and ~ stays as it is. The repeated "name" is kept as a second
  // field.
  EXPECT_EQ(std::string(encoded.begin(), encoded.end()), "name=Ada%20Lovelace&a%26b=1%3D2&score=42&name=%C3%BC~");
}

}  // namespace
}  // namespace coil
