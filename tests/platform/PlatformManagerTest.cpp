/*
 * Drives PlatformManager through its singleton accessor and checks which SDK type a text selects,
 * when the platform binding is made, what reaches the host, and how web views are shown and
 * hidden. The manager keeps its state between calls, so tests that need a fresh one destroy the
 * singleton and let the next Manager() call build it again. Much of the evidence is log text: the
 * fixture gathers it in lines, and tests clear that list just before the step they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "diag/Log.h"
#include "engine/webview/WebView.h"
#include "platform/AndPlatform.h"
#include "platform/IosPlatform.h"
#include "platform/Response.h"

namespace coil {
namespace {

using SDKs = PlatformManager::SDKs;

class PlatformManagerTest : public test::PlatformFixture {
protected:
  // The level is set before each test body, since several tests count or search log lines.
  PlatformManagerTest() { Halden::Log::setLogLevel(0); }
};

TEST_F(PlatformManagerTest, MakesTheResponseNodeUnderThePersistentRoot) {
  Manager();
  Node* node = engine.Find("/RUV/Response");
  ASSERT_NE(node, nullptr);
  EXPECT_NE(node->GetComponent<Response>(), nullptr);
}

TEST_F(PlatformManagerTest, InitParsesNamesAndNumbers) {
  const struct {
    const char* text;
    SDKs expected;  // and_ stays for a text that is refused
    bool parses;
  } cases[] = {
      {"ios", SDKs::ios, true},     {"iosjdz", SDKs::iosjdz, true}, {"andjdz", SDKs::andjdz, true},
      {"and", SDKs::and_, true},    {"2", SDKs::iosjdz, true},      {"7", static_cast<SDKs>(7), true},
      {"IOS", SDKs::and_, false},   {"", SDKs::and_, false},        {"1x", SDKs::and_, false},
      {" ios", SDKs::and_, false},
  };
  for (const auto& c : cases) {
    // Without a new manager a refused text would show the type left by the case before it: "IOS"
    // comes after "7" and would find 7 instead of and_.
    SingletonBase<PlatformManager>::Destroy();
    lines.clear();
    Manager()->Init(c.text);
    EXPECT_EQ(Manager()->sdktype, c.expected) << c.text;
    ASSERT_FALSE(lines.empty());
    // The text is echoed in the first line even when it is refused. A refusal adds a second line,
    // so "2" logs one line and "1x" logs two. "1x" and " ios" also show that neither trailing
    // characters nor a leading space are tolerated.
    EXPECT_NE(lines[0].find(std::string("[PlatformManager]sdktype ==") + c.text), std::string::npos) << lines[0];
    EXPECT_EQ(lines.size(), c.parses ? 1u : 2u) << c.text;
  }
}

TEST_F(PlatformManagerTest, BindingIsChosenOnceOnFirstUse) {
  const struct {
    const char* type;
    bool ios;
  } cases[] = {{"ios", true}, {"iosjdz", true}, {"and", false}, {"andjdz", false}, {"9", false}};
  // The two iOS types give an IosPlatform and the others an AndPlatform, including "9", a number
  // with no enumerator behind it in the cases here.
  for (const auto& c : cases) {
    SingletonBase<PlatformManager>::Destroy();
    Manager()->Init(c.type);
    const std::shared_ptr<BasePlatform> platform = Manager()->CurPlatform();
    EXPECT_EQ(dynamic_cast<IosPlatform*>(platform.get()) != nullptr, c.ios) << c.type;
    EXPECT_EQ(dynamic_cast<AndPlatform*>(platform.get()) != nullptr, !c.ios) << c.type;
  }
  // From here on the type is not set before first use. CurPlatform then builds the AndPlatform
  // binding, and the later Init("ios") must not replace it, because callers may already hold the
  // first one.
  SingletonBase<PlatformManager>::Destroy();
  lines.clear();
  const std::shared_ptr<BasePlatform> first = Manager()->CurPlatform();
  EXPECT_EQ(LinesWith("[BasePlatform]init").size(), 1u);
  Manager()->Init("ios");
  EXPECT_EQ(Manager()->CurPlatform(), first);
  EXPECT_NE(dynamic_cast<AndPlatform*>(first.get()), nullptr);
}

TEST_F(PlatformManagerTest, DirectServicesCallTheHostWhateverTheBinding) {
  Manager()->Init("ios");
  host->SetAnswer("HasRecordPermission", true);
  EXPECT_TRUE(Manager()->IsRecrodPermission());
  Manager()->UpdatePackage("http://host/app.apk", "1.2", "http://share");
  // The whole call list is compared, so an extra host call would fail too. The share address is
  // absent from the UpdateApk call.
  EXPECT_EQ(host->CallLines(), (std::vector<std::string>{
                                   "com.kelp.haspermission.KelpPermissionManager.HasRecordPermission()",
                                   "activity.UpdateApk(http://host/app.apk, 1.2)"}));
}

TEST_F(PlatformManagerTest, PlatformSdkResponseDoesNotOutliveItsComponent) {
  Node* node = engine.CreateNode("Elsewhere");
  auto* response = node->AddComponent<Response>();
  Manager()->SetPlatformSdkResponse(response);
  EXPECT_EQ(Manager()->PlatformSdkResponse(), response);
  // Destroying the node takes the component with it, so the manager must answer null here rather
  // than hand out a dangling pointer.
  node->DestroyNow();
  EXPECT_EQ(Manager()->PlatformSdkResponse(), nullptr);
}

TEST_F(PlatformManagerTest, WebViewsShareOneNodeAndHideInsteadOfClosing) {
  WebView* first = Manager()->CreateWebView();
  WebView* second = Manager()->CreateWebView();
  ASSERT_NE(first, second);
  Node* node = engine.Find("WebView");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(&first->GetNode(), node);
  EXPECT_EQ(&second->GetNode(), node);
  // Two separate components sit on the one node, so finding the node by name is not enough to tell
  // the views apart.
  std::vector<WebView*> views;
  node->GetComponents(views);
  EXPECT_EQ(views.size(), 2u);
  EXPECT_EQ(first->GetInsets(), (WebView::Insets{5, 5, 5, 5}));

  first->Show(false, WebView::Edge::None, 0.0f);
  engine.RunFrame(0.1);
  // A false answer means that the view is not closed: the request starts a hide animation instead,
  // whose settings are checked next.
  EXPECT_FALSE(first->RequestClose());
  EXPECT_FALSE(first->ToolBarShown());
  EXPECT_TRUE(first->ToolBarAnimated());
  const WebView::Animation& hide = first->LastAnimation();
  EXPECT_FALSE(hide.showing);
  EXPECT_TRUE(hide.fade);
  EXPECT_EQ(hide.edge, WebView::Edge::Top);
  EXPECT_FLOAT_EQ(hide.duration, 0.4f);
  // The hide lasts 0.4 s and frames are 0.1 s long. Three frames reach 0.3 s, so nothing may be
  // reported yet; the fourth completes it.
  engine.RunFrames(3, 0.1);
  EXPECT_TRUE(LinesWith("Hide Finished.").empty());
  engine.RunFrame(0.1);
  EXPECT_FALSE(first->Visible());
  EXPECT_EQ(LinesWith("Hide Finished.").size(), 1u);
  // A live handle after the hide shows that the view was kept, not destroyed.
  EXPECT_TRUE(first->GetHandle().IsAlive());
}

TEST_F(PlatformManagerTest, WebViewLogsLoadResults) {
  WebView* view = Manager()->CreateWebView();
  view->Load("/no/such/page.html");
  // The load result is looked for after one frame has run, not straight after Load.
  engine.RunFrame(0.1);
  const std::vector<std::string> failed = LinesWith("Loading failed: no file '/no/such/page.html'");
  EXPECT_EQ(failed.size(), 1u);
  EXPECT_TRUE(LinesWith("Loading success").empty());
}

}  // namespace
}  // namespace coil
