/*
 * Sends requests to a local server whose handler picks the reply, then checks how the request
 * reports success, failure, timeout, disposal and redirects. The usual order is to build the
 * server, start the request in its constructor, wait, and read the result. Failures come in two
 * kinds: a reply with an error status keeps its status and body, while a broken transfer leaves
 * the status at 0 and explains itself in the error text.
 */
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"

namespace coil {
namespace {

using test::LoopbackHttpServer;
using namespace std::chrono_literals;

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(WebRequest, GetDeliversStatusAndBody) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Ok("hello"); });
  WebRequest request(server.Url("/greeting?x=1"));
  request.Wait();
  ASSERT_TRUE(request.IsDone());
  EXPECT_TRUE(request.Succeeded());
  EXPECT_EQ(request.Error(), "");
  EXPECT_EQ(request.Status(), 200);
  EXPECT_EQ(Text(request.Body()), "hello");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/greeting?x=1");
}

TEST(WebRequest, PostSendsBodyAndHeaders) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Ok(""); });
  WebRequestOptions options;
  // The zero byte in the middle shows that the body is sent by length and does not end at the
  // first zero.
  options.postBody = std::vector<std::uint8_t>{'a', 0, 'b'};
  options.headers = {"X-Coil-Test: yes"};
  WebRequest request(server.Url("/post"), options);
  request.Wait();
  EXPECT_TRUE(request.Succeeded());
  EXPECT_TRUE(request.Body().empty());
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  // The explicit length is needed, because a plain literal would be cut to "a" at the embedded
  // zero.
  EXPECT_EQ(requests[0].body, std::string("a\0b", 3));
  EXPECT_NE(std::find(requests[0].headers.begin(), requests[0].headers.end(), "X-Coil-Test: yes"),
            requests[0].headers.end());
}

TEST(WebRequest, ErrorStatusIsAFailureThatKeepsTheBody) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Status(404, "missing"); });
  WebRequest request(server.Url("/nothing"));
  request.Wait();
  EXPECT_FALSE(request.Succeeded());
  // The transfer itself worked, yet a 404 still counts as a failure and gets an error text of its
  // own.
  EXPECT_EQ(request.Error(), "HTTP status 404");
  EXPECT_EQ(request.Status(), 404);
  EXPECT_EQ(Text(request.Body()), "missing");
}

TEST(WebRequest, ConnectionClosedWithoutReplyIsATransportError) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Close(); });
  WebRequest request(server.Url("/"));
  request.Wait();
  EXPECT_FALSE(request.Succeeded());
  EXPECT_FALSE(request.Error().empty());
  // No reply arrived, so there is no status to report.
  EXPECT_EQ(request.Status(), 0);
}

TEST(WebRequest, TimeOutEndsASilentTransfer) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Hang(); });
  WebRequestOptions options;
  options.timeout = 150ms;
  WebRequest request(server.Url("/slow"), options);
  request.Wait();
  EXPECT_FALSE(request.Succeeded());
  // Leaving out the first letter matches the word whether or not it is capitalised.
  EXPECT_NE(request.Error().find("imeout"), std::string::npos) << request.Error();
}

TEST(WebRequest, DisposeAbortsATransferInFlight) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Hang(); });
  WebRequest request(server.Url("/slow"));
  // A wait with a limit returns false when the limit passes first, and the request keeps running.
  EXPECT_FALSE(request.Wait(50ms));
  EXPECT_FALSE(request.IsDone());
  EXPECT_EQ(request.Status(), 0);
  request.Dispose();
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Error(), "disposed");
  // Disposing a second time is allowed.
  request.Dispose();
}

TEST(WebRequest, OnlyWebSchemesAreFetched) {
  test::TempFolder folder;
  // The file really exists, so the failure comes from the scheme and not from a missing file.
  const auto file = folder.Write("local.txt", "local secret");
  WebRequest request("file://" + file.string());
  request.Wait();
  EXPECT_FALSE(request.Succeeded());
  EXPECT_TRUE(request.Body().empty());
}

TEST(WebRequest, RedirectsAreFollowedWithinTheAllowedSchemes) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& request, int) {
    // The old path answers with a redirect, and any other path gets the final text.
    if (request.target == "/old") {
      LoopbackHttpServer::Response moved = LoopbackHttpServer::Response::Status(302);
      moved.headers = {"Location: /new"};
      return moved;
    }
    return LoopbackHttpServer::Response::Ok("moved here");
  });
  WebRequest followed(server.Url("/old"));
  followed.Wait();
  EXPECT_EQ(Text(followed.Body()), "moved here");

  WebRequestOptions httpsOnly;
  // The relative location stays on the server's own scheme, so a redirect limited to https is not
  // followed.
  httpsOnly.redirectProtocols = "https";
  WebRequest refused(server.Url("/old"), httpsOnly);
  refused.Wait();
  EXPECT_FALSE(refused.Succeeded());
  // Rules out the target's text without fixing what the body holds instead.
  EXPECT_NE(Text(refused.Body()), "moved here");
}

}  // namespace
}  // namespace coil
