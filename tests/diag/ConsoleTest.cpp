/*
 * Checks the console's log store, its opening by key or shake and when it draws. Engine log
 * messages reach the store through an enabled console component, at once on the test's own thread
 * and with the next frame from another thread; AddLog puts entries in without the engine log.
 * Store, limit and on switch are static, whereas visibility, toggle keys and shake settings belong
 * to the instance. Input takes effect in frames, so the tests set a state and then run one.
 */
#include "diag/Console.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>

#include "diag/DiagTestSupport.h"
#include "diag/Log.h"
#include "engine/ComponentRegistry.h"
#include "support/EngineLogCapture.h"

namespace coil::Halden {
namespace {

using test::DiagFixture;

std::vector<std::string> Messages() {
  std::vector<std::string> out;
  for (const Console::Log& log : Console::Logs()) out.push_back(log.message);
  return out;
}

class ConsoleTest : public DiagFixture {};

TEST_F(ConsoleTest, Defaults) {
  Console& console = MakeConsole();
  EXPECT_TRUE(Console::IsOn);
  EXPECT_EQ(console.toggleKey, KeyCode::BackQuote);
  EXPECT_EQ(console.toggleKey2, KeyCode::Escape);
  EXPECT_TRUE(console.shakeToOpen);
  EXPECT_EQ(console.shakeAcceleration, 4.0f);
  EXPECT_TRUE(console.restrictLogCount);
  EXPECT_EQ(Console::maxLogs, 1000);
  EXPECT_FALSE(console.enableDrag);
  EXPECT_FALSE(console.IsVisible());
  EXPECT_FALSE(console.IsCollapse());
  EXPECT_EQ(console.ScrollPosition().x, 0.0f);
  EXPECT_EQ(console.TitleBarRect(), Rect(0, 0, 10000, 20));
  EXPECT_EQ(console.WindowRect(), Rect(5, 5, kWidth - 10, kHeight - 10));
  EXPECT_EQ(Console::WindowTitle(), "Console");
  EXPECT_EQ(Console::Margin(), 5);
  EXPECT_EQ(Console::ClearLabel().text, "Clear");
  EXPECT_EQ(Console::ClearLabel().tooltip, "Clear\u00A0the\u00A0contents\u00A0of\u00A0the\u00A0console.");
  EXPECT_EQ(Console::CollapseLabel().text, "Collapse");
  EXPECT_EQ(Console::CollapseLabel().tooltip, "Hide\u00A0repeated\u00A0messages.");
  const Color yellow(1.0f, 0.92f, 0.016f);
  EXPECT_EQ(Console::LogTypeColor(LogType::Assert), Color::White());
  EXPECT_EQ(Console::LogTypeColor(LogType::Error), Color::Red());
  EXPECT_EQ(Console::LogTypeColor(LogType::Exception), Color::Red());
  EXPECT_EQ(Console::LogTypeColor(LogType::Log), Color::White());
  EXPECT_EQ(Console::LogTypeColor(LogType::Warning), yellow);
}

TEST_F(ConsoleTest, GetInstanceMakesRuvConsoleOnce) {
  Console* first = Console::GetInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Console::GetInstance(), first);
  EXPECT_EQ(ruv->ChildCount(), 1u);
  Node* node = ruv->FindChild("Console");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->ComponentCount(), 1u);
  EXPECT_EQ(first->ClassName(), "Halden.Console");

  node->DestroyNow();
  // The new pointer is not compared with first: that object is gone, and its address may be used
  // again.
  Console* again = Console::GetInstance();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(ruv->FindChild("Console"), nullptr);
  EXPECT_EQ(ruv->ChildCount(), 1u);
}

TEST_F(ConsoleTest, GetInstanceWithoutRuvFailsAndAddLogStillKeepsTheEntry) {
  ruv->DestroyNow();
  test::EngineLogCapture log;
  EXPECT_EQ(Console::GetInstance(), nullptr);
  EXPECT_TRUE(log.HasErrorStartingWith("[Console.GetInstance]: the root node \"RUV\" does not exist"));

  // With no node to hold a component, the entry still goes into the static store.
  Console::AddLog("kept", "", LogType::Log);
  EXPECT_EQ(Messages(), std::vector<std::string>{"kept"});
}

TEST_F(ConsoleTest, CapturesEngineLogWhileEnabled) {
  Console& console = MakeConsole();
  EngineLog::Error("boom", "at Main()");
  Log::Waring("careful", "Net");
  ASSERT_EQ(Console::Logs().size(), 2u);
  EXPECT_EQ(Console::Logs()[0].message, "boom");
  EXPECT_EQ(Console::Logs()[0].stackTrace, "at Main()");
  EXPECT_EQ(Console::Logs()[0].type, LogType::Error);
  EXPECT_TRUE(Console::Logs()[1].message.ends_with("[Net]careful"));
  EXPECT_EQ(Console::Logs()[1].type, LogType::Warning);
  // The largest float stands for the end of the list; building the window brings it down to the
  // real maximum.
  EXPECT_EQ(console.ScrollPosition().y, std::numeric_limits<float>::max());

  // Messages sent while the component is disabled are lost, not held back: the two entries from
  // before plus "seen" make three.
  console.SetEnabled(false);
  EngineLog::Info("missed");
  console.SetEnabled(true);
  EngineLog::Info("seen");
  EXPECT_EQ(Messages().back(), "seen");
  EXPECT_EQ(Console::Logs().size(), 3u);
}

TEST_F(ConsoleTest, AddLogBypassesTheEngineLog) {
  int engineMessages = 0;
  const auto id = EngineLog::Subscribe([&](const std::string&, const std::string&, LogType) { ++engineMessages; });
  Console::AddLog("direct", "trace", LogType::Exception, 7);
  // Unsubscribe ahead of the assertions, since the lambda holds a reference to a local and a
  // failed ASSERT leaves the test at once.
  EngineLog::Unsubscribe(id);
  EXPECT_EQ(engineMessages, 0);
  ASSERT_NE(ruv->FindChild("Console"), nullptr);
  ASSERT_EQ(Console::Logs().size(), 1u);
  EXPECT_EQ(Console::Logs()[0].stackTrace, "trace");
  EXPECT_EQ(Console::Logs()[0].type, LogType::Exception);
}

TEST_F(ConsoleTest, TrimKeepsTheNewestEntries) {
  Console& console = MakeConsole();
  // The messages 0 to 1000 are one more than the limit of 1000, so 0, the oldest, goes.
  for (int i = 0; i < 1001; ++i) EngineLog::Info(std::to_string(i));
  ASSERT_EQ(Console::Logs().size(), 1000u);
  EXPECT_EQ(Console::Logs().front().message, "1");
  EXPECT_EQ(Console::Logs().back().message, "1000");

  // A lower limit takes effect with the next entry, which can drop many at once: 1001 entries
  // shrink to the last 3.
  Console::maxLogs = 3;
  EngineLog::Info("next");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"999", "1000", "next"}));

  console.restrictLogCount = false;
  EngineLog::Info("unlimited");
  EXPECT_EQ(Console::Logs().size(), 4u);

  console.restrictLogCount = true;
  // A negative limit acts like zero and removes even the entry just added.
  Console::maxLogs = -1;
  EngineLog::Info("none kept");
  EXPECT_TRUE(Console::Logs().empty());
}

TEST_F(ConsoleTest, CachedLogString) {
  EXPECT_EQ(Console::CachedLogString(), "");
  // The explicit lengths matter: built from a plain literal, the string would end at its first
  // null character. Nulls at both ends are stripped, and the third entry, nothing but a null,
  // leaves an empty line.
  Console::CacheLog(std::string("\0\0first\0", 8));
  Console::CacheLog("second");
  Console::CacheLog(std::string("\0", 1));
  EXPECT_EQ(Console::CachedLogString(), "#### GameUin:####\nfirst\nsecond\n\n");
}

TEST_F(ConsoleTest, ToggleKeysFlipVisibilityOnlyWhileOn) {
  Console& console = MakeConsole();
  Input& input = engine->GetInput();
  // One frame with the key down and one with it up, so that the following press counts as a new
  // one.
  const auto press = [&](KeyCode key) {
    input.SetKey(key, true);
    engine->RunFrame(0.02);
    input.SetKey(key, false);
    engine->RunFrame(0.02);
  };
  press(KeyCode::BackQuote);
  EXPECT_TRUE(console.IsVisible());
  press(KeyCode::Escape);
  EXPECT_FALSE(console.IsVisible());

  // Held down, a key flips the window once.
  input.SetKey(KeyCode::BackQuote, true);
  engine->RunFrames(3, 0.02);
  EXPECT_TRUE(console.IsVisible());
  input.SetKey(KeyCode::BackQuote, false);

  console.toggleKey = KeyCode::F1;
  press(KeyCode::BackQuote);
  EXPECT_TRUE(console.IsVisible());
  press(KeyCode::F1);
  EXPECT_FALSE(console.IsVisible());

  Console::IsOn = false;
  press(KeyCode::F1);
  press(KeyCode::Escape);
  EXPECT_FALSE(console.IsVisible());
}

TEST_F(ConsoleTest, ShakeFlipsVisibilityOncePerShake) {
  Console& console = MakeConsole();
  Input& input = engine->GetInput();
  // The device at rest: the squared length of 1 stays under the threshold of 4.
  input.SetAcceleration({0, 0, -1});
  engine->RunFrame(0.02);
  EXPECT_FALSE(console.IsVisible());

  input.SetAcceleration({1.5f, 1.5f, 0});  // 4.5 g squared
  engine->RunFrames(5, 0.02);
  EXPECT_TRUE(console.IsVisible());
  // The rest in between makes the next reading, 2.5 squared or 6.25, a separate shake, which
  // closes the window.
  input.SetAcceleration({0, 0, -1});
  engine->RunFrame(0.02);
  input.SetAcceleration({0, 0, 2.5f});
  engine->RunFrame(0.02);
  EXPECT_FALSE(console.IsVisible());
  input.SetAcceleration({});
  engine->RunFrame(0.02);

  // The threshold is compared with the squared length: 3 gives 9, which is under 10 though over
  // the default 4.
  console.shakeAcceleration = 10.0f;
  input.SetAcceleration({3, 0, 0});
  engine->RunFrame(0.02);
  EXPECT_FALSE(console.IsVisible());
  input.SetAcceleration({});
  engine->RunFrame(0.02);

  console.shakeAcceleration = 4.0f;
  console.shakeToOpen = false;
  input.SetAcceleration({3, 0, 0});
  engine->RunFrame(0.02);
  EXPECT_FALSE(console.IsVisible());

  console.shakeToOpen = true;
  Console::IsOn = false;
  // A rest comes first, so that the reading of 3 after it is a fresh shake and the switch alone
  // keeps the window shut.
  input.SetAcceleration({});
  engine->RunFrame(0.02);
  input.SetAcceleration({3, 0, 0});
  engine->RunFrame(0.02);
  EXPECT_FALSE(console.IsVisible());
}

TEST_F(ConsoleTest, DrawsOnlyWhileVisibleAndEnabled) {
  Console& console = MakeConsole();
  engine->RunFrame(0.02);
  EXPECT_TRUE(renderer.canvas.texts.empty());

  console.SetVisible(true);
  engine->RunFrame(0.02);
  EXPECT_NE(renderer.canvas.FindText("Console"), nullptr);

  // Clearing what was recorded ties the next check to the frame run after the change.
  renderer.canvas.Reset();
  console.SetEnabled(false);
  engine->RunFrame(0.02);
  EXPECT_TRUE(renderer.canvas.texts.empty());
  console.SetEnabled(true);
  engine->RunFrame(0.02);
  EXPECT_NE(renderer.canvas.FindText("Console"), nullptr);

  renderer.canvas.Reset();
  console.SetVisible(false);
  engine->RunFrame(0.02);
  EXPECT_TRUE(renderer.canvas.texts.empty());

  console.SetVisible(true);
  // The reference console dangles from here on and must not be used again.
  console.GetNode().DestroyNow();
  engine->RunFrame(0.02);
  EXPECT_TRUE(renderer.canvas.texts.empty());
}

TEST_F(ConsoleTest, MessagesFromAnotherThreadArriveAtTheNextFrame) {
  MakeConsole();
  std::thread worker([] {
    for (int i = 0; i < 50; ++i) Log::Info("from worker " + std::to_string(i), "Net");
    EngineLog::Error("worker failed", "at Worker()");
  });
  worker.join();
  // The worker has ended, so the empty store shows that its messages wait for a frame and are not
  // merely late.
  EXPECT_TRUE(Console::Logs().empty());

  engine->RunFrame(0.02);
  ASSERT_EQ(Console::Logs().size(), 51u);
  EXPECT_TRUE(Console::Logs()[0].message.ends_with("[Net]from worker 0"));
  EXPECT_TRUE(Console::Logs()[49].message.ends_with("[Net]from worker 49"));
  EXPECT_EQ(Console::Logs()[50].stackTrace, "at Worker()");
}

TEST_F(ConsoleTest, RegisteredComponentClasses) {
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  for (const char* name : {"Halden.Console", "ShowFPS", "ServerConsole"}) {
    EXPECT_NE(registry.Find(name), nullptr) << name;
  }
  Node* node = engine->CreateNode("Server");
  Component* server = AddComponent(*node, "ServerConsole");
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->ClassName(), "ServerConsole");
}

}  // namespace
}  // namespace coil::Halden
