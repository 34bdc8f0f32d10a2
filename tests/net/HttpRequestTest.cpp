#include "net/http/HttpRequest.h"

#include <gtest/gtest.h>

#include <string>

#include "HttpFixture.h"
#include "support/StalledListener.h"

namespace coil::test {
namespace {

using namespace std::chrono_literals;

class HttpRequestTest : public HttpFixture {
protected:
  std::shared_ptr<HttpRequest> Make(const std::string& url) {
    return HttpRequest::Create(url, HttpMethods::Get,
                               [this](const std::shared_ptr<HttpRequest>& request, const std::shared_ptr<HttpResponse>& response) {
                                 NoteCall();
                                 ++calls;
                                 finalState = request->State();
                                 received = response;
                               });
  }

  int calls = 0;
  HttpRequestStates finalState = HttpRequestStates::Initial;
  std::shared_ptr<HttpResponse> received;
};

TEST_F(HttpRequestTest, AResponseOfAnyStatusFinishesWithItsBodyAndHeaders) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& request, int) {
    LoopbackHttpServer::Response response = LoopbackHttpServer::Response::Status(request.target == "/gone" ? 404 : 200,
                                                                                  "body of " + request.target);
    response.headers = {"X-Served-By: loopback"};
    return response;
  });
  for (const char* path : {"/here", "/gone"}) {
    SCOPED_TRACE(path);
    calls = 0;
    auto request = Make(server.Url(path));
    EXPECT_EQ(request->State(), HttpRequestStates::Initial);
    request->Send();
    EXPECT_EQ(request->State(), HttpRequestStates::Processing);
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
    EXPECT_EQ(finalState, HttpRequestStates::Finished);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->StatusCode(), std::string(path) == "/gone" ? 404 : 200);
    EXPECT_EQ(received->DataAsText(), std::string("body of ") + path);
    EXPECT_EQ(received->Headers().at("X-Served-By"), "loopback");
    EXPECT_EQ(request->Response(), received);
  }
  EXPECT_EQ(callsOutsideFrames, 0);
}

TEST_F(HttpRequestTest, HeadersSetTwiceKeepTheLastValueAndCachingOffAsksForFreshResponses) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Ok(""); });
  auto request = Make(server.Url("/"));
  request->SetHeader("X-Token", "first");
  request->SetHeader("x-token", "last");
  request->SetHeader("X-Other", "kept");
  request->SetDisableCache(true);
  EXPECT_EQ(request->Header("X-TOKEN"), "last");
  request->Send();
  ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  int tokens = 0;
  for (const auto& header : requests[0].headers) tokens += header.rfind("X-Token:", 0) == 0 ? 1 : 0;
  EXPECT_EQ(tokens, 1);
  EXPECT_TRUE(HasHeader(requests[0], "X-Token: last"));
  EXPECT_TRUE(HasHeader(requests[0], "X-Other: kept"));
  EXPECT_TRUE(HasHeader(requests[0], "Cache-Control: no-cache"));
}

// Each way a request can end without a response, with short time-outs.
TEST_F(HttpRequestTest, EndsWithoutAResponseGiveTheirStateAndNoResponse) {
  LoopbackHttpServer silent([](const auto&, int) { return LoopbackHttpServer::Response::Hang(); });
  LoopbackHttpServer closing([](const auto&, int) { return LoopbackHttpServer::Response::Close(); });
  StalledListener stalled;
  struct Case {
    const char* name;
    std::string url;
    bool abort;
    HttpRequestStates state;
  };
  const Case cases[] = {
      {"silent server", silent.Url("/"), false, HttpRequestStates::TimedOut},
      {"stalled connect", stalled.Url("/"), false, HttpRequestStates::ConnectionTimedOut},
      {"closed without a reply", closing.Url("/"), false, HttpRequestStates::Error},
      {"aborted", silent.Url("/abort"), true, HttpRequestStates::Aborted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls = 0;
    received = nullptr;
    auto request = Make(c.url);
    request->SetTimeout(300ms);
    request->SetConnectTimeout(200ms);
    request->Send();
    if (c.abort) {
      Frame();
      request->Abort();
      EXPECT_EQ(calls, 0);
    }
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finalState, c.state);
    EXPECT_EQ(received, nullptr);
    EXPECT_FALSE(request->ErrorText().empty());
  }
  EXPECT_EQ(Running(), 0u);
}

TEST_F(HttpRequestTest, ARefusedAddressFailsBeforeAnythingIsSent) {
  for (const char* url : {"", "ftp://127.0.0.1/", "not an address", "http://"}) {
    SCOPED_TRACE(url);
    EXPECT_THROW(Make(url), std::invalid_argument);
  }
  EXPECT_EQ(Running(), 0u);
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpRequestTest, ARequestIsSentOnce) {
  LoopbackHttpServer server([](const auto&, int) { return LoopbackHttpServer::Response::Ok("once"); });
  auto request = Make(server.Url("/"));
  request->Send();
  request->Send();
  ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  request->Send();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(server.RequestCount(), 1u);
}

}  // namespace
}  // namespace coil::test
