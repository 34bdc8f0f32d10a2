/*
 * Carries one game run from setup to its exit status. Start picks a window or an off-screen
 * target, opens the audio, loads the start scene and runs the --exec script if there is one; Loop
 * then plays the frames, prints the summary and returns the status. Start and RunExec return -1
 * when the run may go on and an exit status when it must end. WatchScripts has to come before
 * Start, which is lenient about script errors only if the watcher exists. Script errors gather in
 * m_errors, whose count later feeds the console, the summary and the exit status.
 */
#include "app/GameRun.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>

#include "app/App.h"
#include "app/ScriptWatcher.h"
#include "app/StartScene.h"
#include "diag/Console.h"
#include "engine/audio/AudioDevice.h"
#include "render/HeadlessTarget.h"
#include "render/SdlWindowHost.h"
#include "script/host/CSLuaBridge.h"
#include "script/host/CSLuaEnvComponent.h"
#include "script/host/LuaComponent.h"

namespace coil {
namespace {

constexpr std::string_view kHeadlessAudioDriver = "dummy";
constexpr const char* kScriptsFolder = "LuaScripts";

void Fail(const std::string& text) { std::fprintf(stderr, "coil: %s\n", text.c_str()); }

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as no display.
    if (value != nullptr && value[0] != '\0') return true;
  }
  return false;
}

// Puts a newline before each report, so the result can directly follow a message that ends in a
// colon.
std::string Joined(const std::vector<std::string>& reports) {
  std::string text;
  for (const std::string& report : reports) text += "\n" + report;
  return text;
}

}  // namespace

GameRun::GameRun(const AppOptions& options, const GameDescription& game)
    : m_options(options), m_game(game), m_session(game.name, game.optionsJson) {
  m_engine.SetFixedRate(options.fixedRate);
  m_engine.GetInput().SetScreenSize(options.width, options.height);
}

GameRun::~GameRun() {
  // The targets go before the engine, which must not draw through them then.
  m_timer.SetRenderer(nullptr);
  m_window.reset();
  m_headless.reset();
  AudioDevice::Instance().Close();
}

bool GameRun::OpenTarget() {
  using Display = AppOptions::Display;
  const Display display = m_options.display;
  // Window tries to open one whatever the environment says, Auto only when a display variable is
  // set, and Headless goes straight to the off-screen target.
  if (display == Display::Window || (display == Display::Auto && DisplayAvailable())) {
    try {
      WindowSettings settings;
      settings.title = m_game.name;
      settings.width = m_options.width;
      settings.height = m_options.height;
      m_window = std::make_unique<SdlWindowHost>(settings);
    } catch (const std::exception& error) {
      // Only an explicit request for a window makes this fatal. Under Auto, m_window is still null
      // after the throw, and the code below goes on to the headless target.
      if (display == Display::Window) {
        Fail(std::string("cannot open a window: ") + error.what());
        return false;
      }
      std::fprintf(stderr, "coil: no window could be opened (%s), running headless\n", error.what());
    }
  } else if (display == Display::Auto) {
    std::fprintf(stderr, "coil: no display ($DISPLAY and $WAYLAND_DISPLAY are unset), running headless\n");
  }
  // Set before Start loads the scene, so that scripts can already read the right value while they
  // are created.
  m_session.headless = m_window == nullptr;
  if (m_window) {
    m_timer.SetRenderer(&m_window->Renderer());
    return true;
  }
  try {
    m_headless = std::make_unique<HeadlessTarget>(m_options.width, m_options.height);
  } catch (const std::exception& error) {
    Fail(std::string("cannot make the headless render target: ") + error.what());
    return false;
  }
  m_timer.SetRenderer(&m_headless->Renderer());
  return true;
}

int GameRun::Start() {
  if (!OpenTarget()) return App::kExitFailed;
  // Opened before the first frame, so that a recording of the output (the
  // disk driver) starts at game time 0. Headless runs play silently.
  AudioDevice::Instance().Open(m_window ? std::string() : std::string(kHeadlessAudioDriver));
  StartScene::Register(m_engine, {m_game.entry, m_options.showFps});
  // Holds back the reports made during loading, so that they can be joined into one failure
  // message or, when watching, forwarded one by one.
  m_errors.BeginCapture();
  m_engine.LoadScene(StartScene::kSceneName);
  const std::vector<std::string> reports = m_errors.EndCapture();
  if (m_watcher) {
    // Watching, a broken entry waits in the console for the fix.
    for (const std::string& report : reports) m_errors.Forward(report);
    return m_options.execFile.empty() ? -1 : RunExec();
  }
  if (!reports.empty()) {
    Fail("the entry script '" + m_game.entry + "' failed while it was created:" + Joined(reports));
    return App::kExitFailed;
  }
  // Loading without a report does not prove that the entry runs: its component may be absent or
  // have no script table. The two messages below tell a missing bootstrap function from one that
  // gave no table.
  const LuaComponent* entry = StartScene::EntryComponent(m_engine);
  if (entry == nullptr || !entry->luaScriptObj().IsSet()) {
    if (!CSLuaBridge::NewLuaComponent()) {
      Fail(std::string("the bootstrap script ") + CSLuaBridge::kBootstrapModule +
           " is missing or defines no CSCallLua_NewLuaComponent, so the entry script '" + m_game.entry +
           "' cannot run (see the log above)");
    } else {
      Fail("the entry script '" + m_game.entry + "' got no script table from CSCallLua_NewLuaComponent");
    }
    return App::kExitFailed;
  }
  return m_options.execFile.empty() ? -1 : RunExec();
}

void GameRun::WatchScripts(const std::filesystem::path& gameFolder) {
  m_watcher = std::make_unique<ScriptWatcher>(gameFolder / kScriptsFolder);
}

void GameRun::WatchFrame() {
  // m_errorsShown remembers the count already acted on, so the console opens once per rise: going
  // from 2 to 3 errors shows it, and a player who hides it is left alone until a fourth.
  if (m_errors.Count() > m_errorsShown) {
    m_errorsShown = m_errors.Count();
    if (Halden::Console* console = Halden::Console::GetInstance()) console->SetVisible(true);
  }
  // Needs the watcher made by WatchScripts; without one this would dereference null.
  if (!m_watcher->Poll()) return;
  std::printf("coil: a script changed, reloading the scene\n");
  // Pushes the line out before the reload starts, even when stdout is a pipe and therefore
  // buffered.
  std::fflush(stdout);
  if (CSLuaEnvComponent* env = CSLuaEnvComponent::Create()) {
    env->ResetLuaEnvAndLoadScene(StartScene::kSceneName, env->param);
  }
}

int GameRun::RunExec() {
  std::ifstream file(m_options.execFile, std::ios::binary);
  if (!file) {
    Fail("cannot read the --exec script '" + m_options.execFile + "'");
    return App::kExitFailed;
  }
  const std::string chunk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  LuaEnv* env = CSLuaBridge::luaEnv();
  m_errors.BeginCapture();
  // Having no script environment counts as a failed script, and the null test must come first to
  // keep DoString from being called on it.
  const bool ok = env != nullptr && env->DoString(chunk, m_options.execFile);
  std::vector<std::string> reports = m_errors.EndCapture();
  if (!ok) {
    Fail("the --exec script '" + m_options.execFile + "' failed:" + Joined(reports));
    return App::kExitFailed;
  }
  // Errors of callbacks the script ran that did not stop it.
  for (const std::string& report : reports) m_errors.Forward(report);
  return -1;
}

// The order sets the priority: a failed screenshot, then script errors if the option asks for it,
// then a requested quit code, then an interrupt. A script that quits with 0 after one error thus
// still ends with kExitFailed under --fail-on-script-error, while without that option an
// interrupted run that also asked to quit with 0 returns 0.
int GameRun::ExitStatus() const {
  if (m_screenshotFailed) return App::kExitFailed;
  if (m_options.failOnScriptError && m_errors.Count() > 0) {
    std::fprintf(stderr, "coil: %llu script errors were reported (--fail-on-script-error)\n",
                 static_cast<unsigned long long>(m_errors.Count()));
    return App::kExitFailed;
  }
  if (const std::optional<int> quit = m_session.QuitRequested()) return *quit;
  return m_interrupted ? App::kExitInterrupted : App::kExitOk;
}

void GameRun::PrintSummary() const {
  RunReport::SummaryInput input;
  input.gameName = m_game.name;
  input.scriptErrors = m_errors.Count();
  input.screenshot = m_screenshotWritten;
  input.screenshotsEvery = m_options.screenshotEvery;
  input.screenshotDir = m_options.screenshotDir;
  input.interrupted = m_interrupted;
  for (const std::string& line : m_report.SummaryLines(m_engine, m_session, input)) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Call only after Start returned -1, since the choice of loop rests on the target it opened. The
// summary is printed before the status is worked out, so failed and interrupted runs get one too.
int GameRun::Loop() {
  if (m_window) {
    RunWindow();
  } else {
    RunHeadless();
  }
  PrintSummary();
  return ExitStatus();
}

}  // namespace coil
