/*
 * Loads pages into a web view and checks its load reports, show and hide animation, and closing. A
 * shared fixture creates the view on an engine node and collects each load result through a
 * listener. Load() only starts the work; running frames produces the report, so the tests step the
 * engine before reading results. Files and refused addresses are expected to report within one
 * frame, while loopback pages are polled for.
 */
#include "engine/webview/WebView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"

namespace coil {
namespace {

// Long enough a step that the 0.4 second fade below takes four frames and stands at exactly half
// after two.
constexpr double kFrame = 0.1;

struct LoadReport {
  bool success = false;
  std::string error;
};

// The node owns the view and the fixture holds only a raw pointer, which dangles once a test
// destroys or closes the view.
class WebViewTest : public ::testing::Test {
protected:
  WebViewTest() {
    view = engine.CreateNode("WebView")->AddComponent<WebView>();
    // Being registered in the constructor, this listener comes before those a test adds, so it
    // records the report even when a later one destroys the view.
    view->AddLoadCompleteListener([this](bool success, const std::string& error) {
      reports.push_back({success, error});
    });
  }

  // Runs frames until a load report arrives or the bound is reached.
  void RunUntilReported(int maxFrames = 400) {
    // With 5 ms of sleep per pass, 400 passes allow at least two seconds of real time for the
    // server. Callers must clear old reports first, or the loop ends before running a frame.
    for (int i = 0; i < maxFrames && reports.empty(); ++i) {
      engine.RunFrame(0.01);
      if (reports.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  Engine engine;
  WebView* view = nullptr;
  std::vector<LoadReport> reports;
};

TEST(WebViewAddressTest, DesktopLoadsOnlyLoopbackAddresses) {
  const struct {
    const char* url;
    bool loads;
  } cases[] = {
      {"http://127.0.0.1:8080/page.html", true},
      {"http://127.1.2.3/", true},
      {"https://localhost/a", true},
      {"http://LOCALHOST:1/", true},
      {"http://[::1]:9000/x", true},
      {"http://example.com/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://user@127.0.0.1/", false},
      {"http://128.0.0.1/", false},
      {"http://127.0.0.256/", false},
      {"http://127.0.0/", false},
      {"ftp://127.0.0.1/", false},
  };
  for (const auto& c : cases) {
    // An empty refusal text means that the address may load.
    EXPECT_EQ(WebView::DesktopLoadRefusal(c.url).empty(), c.loads) << c.url;
  }
}

TEST_F(WebViewTest, LocalFileLoadsAndReportsOnALaterFrame) {
  test::TempFolder folder;
  const std::string page = folder.Write("page.html", "<p>hi</p>").string();
  for (const std::string& url : {page, "file://" + page}) {
    reports.clear();
    view->Load(url);
    EXPECT_TRUE(view->IsLoading());
    // The report must not come from inside Load(), so a caller can finish its own work before its
    // listener runs.
    EXPECT_TRUE(reports.empty());
    engine.RunFrame(kFrame);
    ASSERT_EQ(reports.size(), 1u) << url;
    EXPECT_TRUE(reports[0].success) << reports[0].error;
    EXPECT_FALSE(view->IsLoading());
  }
}

TEST_F(WebViewTest, MissingFileAndRemoteAddressFail) {
  for (const std::string url : {"/no/such/page.html", "https://example.com/"}) {
    reports.clear();
    view->Load(url);
    engine.RunFrame(kFrame);
    ASSERT_EQ(reports.size(), 1u) << url;
    EXPECT_FALSE(reports[0].success);
    // The error has to name the address, so a listener that receives only the text can tell which
    // load failed.
    EXPECT_NE(reports[0].error.find(url), std::string::npos) << reports[0].error;
    EXPECT_EQ(view->LastLoadError(), reports[0].error);
  }
}

TEST_F(WebViewTest, LoopbackPageIsFetched) {
  test::LoopbackHttpServer server([](const test::LoopbackHttpServer::Request& request, int) {
    if (request.target == "/ok.html") return test::LoopbackHttpServer::Response::Ok("<html></html>");
    return test::LoopbackHttpServer::Response::Status(404);
  });
  view->Load(server.Url("/ok.html"));
  RunUntilReported();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].success) << reports[0].error;

  reports.clear();
  view->Load(server.Url("/missing.html"));
  RunUntilReported();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].success);
  // An HTTP error status counts as a failed load even though the server did answer.
  EXPECT_NE(reports[0].error.find("404"), std::string::npos) << reports[0].error;
}

TEST_F(WebViewTest, FadingHideTakesItsDurationAndCompletesOnce) {
  // A duration of zero without fading makes the view visible by the next frame, giving the hide a
  // known start at full alpha.
  view->Show(false, WebView::Edge::None, 0.0f);
  engine.RunFrame(kFrame);
  ASSERT_TRUE(view->Visible());
  int completions = 0;
  view->Hide(true, WebView::Edge::Top, 0.4f, [&] { ++completions; });
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(view->Visible());
  // Two frames cover 0.2 of 0.4 seconds, so alpha is 1 - 0.5 = 0.5 and the view still counts as
  // visible.
  EXPECT_NEAR(view->Alpha(), 0.5f, 1e-4f);
  // These frames bring the total to 0.5 seconds, past the end, which also shows that the
  // completion is not called again on an extra frame.
  engine.RunFrames(3, kFrame);
  EXPECT_FALSE(view->Visible());
  EXPECT_FALSE(view->IsAnimating());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(view->LastAnimation().edge, WebView::Edge::Top);
}

TEST_F(WebViewTest, CloseRequestFollowsTheAnswer) {
  view->SetShouldClose([] { return false; });
  EXPECT_FALSE(view->RequestClose());
  engine.RunFrame(kFrame);
  // The handle can be asked about the view after it is gone; the raw pointer could not be used for
  // that.
  const Handle<Component> handle = view->GetHandle();
  EXPECT_TRUE(handle.IsAlive());
  view->SetShouldClose([] { return true; });
  EXPECT_TRUE(view->RequestClose());
  engine.RunFrame(kFrame);
  EXPECT_FALSE(handle.IsAlive());
}

// A listener that destroys the view stops the others; nothing touches it after.
TEST_F(WebViewTest, ListenerMayDestroyTheView) {
  test::TempFolder folder;
  const std::string page = folder.Write("p.html", "x").string();
  view->AddLoadCompleteListener([this](bool, const std::string&) { view->GetNode().DestroyNow(); });
  int late = 0;
  view->AddLoadCompleteListener([&](bool, const std::string&) { ++late; });
  view->Load(page);
  engine.RunFrame(kFrame);
  // Only fixture data is read from here on, since the view pointer is no longer valid.
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(late, 0);
}

}  // namespace
}  // namespace coil
