#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

#include "app/GameRun.h"
#include "engine/Application.h"
#include "engine/audio/AudioDevice.h"
#include "render/HeadlessTarget.h"
#include "render/SdlWindowHost.h"

namespace coil {
namespace {

using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t g_interruptSignal = 0;

extern "C" void OnInterrupt(int signal) { g_interruptSignal = signal; }

// Ctrl-C and SIGTERM end a headless run after the current frame, so that the
// summary and the screenshot are still written.
class InterruptGuard {
public:
  InterruptGuard() {
    g_interruptSignal = 0;
    m_int = std::signal(SIGINT, OnInterrupt);
    m_term = std::signal(SIGTERM, OnInterrupt);
  }
  ~InterruptGuard() {
    std::signal(SIGINT, m_int);
    std::signal(SIGTERM, m_term);
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
  void (*m_int)(int);
  void (*m_term)(int);
};

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

bool GameRun::WallTimeUp(std::chrono::steady_clock::time_point start) const {
  return m_options.wallSeconds && SecondsSince(start) >= *m_options.wallSeconds;
}

bool GameRun::StopRequested() const { return m_session.QuitRequested().has_value() || g_interruptSignal != 0; }

std::string GameRun::EveryPath(std::uint64_t frame) const {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
  return (std::filesystem::path(m_options.screenshotDir) / name).string();
}

void GameRun::RunTimedFrame(bool realTime) {
  m_timer.BeginFrame();
  if (realTime) {
    m_engine.RunFrameRealTime();
  } else {
    m_engine.RunFrame(m_options.frameTime);
  }
  m_timer.EndFrame();
  if (m_watcher) WatchFrame();
  // Mixes the frame's sound when the output follows the game clock (the disk driver).
  AudioDevice::Instance().AdvanceGameClock(m_engine.UnscaledDeltaTime());
  m_report.AddFrame(m_timer);
}

void GameRun::SaveHeadless(const std::string& path) {
  if (m_headless->SaveScreenshot(path)) return;
  std::fprintf(stderr, "coil: could not write the screenshot '%s'\n", path.c_str());
  m_screenshotFailed = true;
}

void GameRun::RunHeadless() {
  InterruptGuard interrupts;
  // --wall-seconds alone leaves the game time open, and so does an online
  // match: it ends when its room's match does.
  long long total = std::numeric_limits<long long>::max();
  if (m_options.frames) {
    total = *m_options.frames;
  } else if (m_options.seconds || (!m_options.wallSeconds && m_options.online.empty())) {
    const double seconds = m_options.seconds.value_or(AppOptions::kDefaultHeadlessSeconds);
    total = std::max(1LL, std::llround(seconds / m_options.frameTime));
  }
  m_report.Reserve(static_cast<std::size_t>(std::min<long long>(total, FrameTimeSamples::kCapacity)));

  const Clock::time_point start = Clock::now();
  Clock::time_point lastProgress = start;
  std::size_t framesAtProgress = 0;
  // Online, frames keep to real time: the relay's frames come at its pace,
  // and a client that spun through empty frames would only burn a core.
  const bool realTime = !m_options.online.empty();
  for (long long i = 0; i < total && !StopRequested() && !WallTimeUp(start); ++i) {
    RunTimedFrame(false);
    if (realTime) {
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(m_options.frameTime * double(i + 1))));
    }
    const std::uint64_t frame = m_engine.FrameCount();
    if (m_options.screenshotEvery > 0 && !m_screenshotFailed &&
        frame % static_cast<std::uint64_t>(m_options.screenshotEvery) == 0) {
      SaveHeadless(EveryPath(frame));
    }
    const double sinceProgress = SecondsSince(lastProgress);
    if (sinceProgress >= RunReport::kProgressIntervalSeconds) {
      const double fps = static_cast<double>(m_report.Frames() - framesAtProgress) / sinceProgress;
      std::printf("%s\n", m_report.ProgressLine(m_engine, m_session, fps, m_errors.Count()).c_str());
      std::fflush(stdout);
      lastProgress = Clock::now();
      framesAtProgress = m_report.Frames();
    }
  }
  m_report.SetWallSeconds(SecondsSince(start));
  m_interrupted = g_interruptSignal != 0;
  if (!m_options.screenshot.empty()) {
    SaveHeadless(m_options.screenshot);
    if (!m_screenshotFailed) m_screenshotWritten = m_options.screenshot;
  }
}

void GameRun::RunWindow() {
  SdlRenderer& renderer = m_window->Renderer();
  std::error_code ignored;
  // Whether the screenshot was written is told by the file being there.
  if (!m_options.screenshot.empty()) std::filesystem::remove(m_options.screenshot, ignored);
  const Clock::time_point start = Clock::now();
  bool finalShotTaken = false;
  while (!StopRequested()) {
    const Clock::time_point frameStart = Clock::now();
    if (!m_window->PumpEvents(m_engine)) break;
    const std::uint64_t next = m_engine.FrameCount() + 1;
    const bool last = m_options.frames && next >= static_cast<std::uint64_t>(*m_options.frames);
    const auto everyN = static_cast<std::uint64_t>(m_options.screenshotEvery);
    const bool every = everyN > 0 && next % everyN == 0;
    // A window's picture is only defined while the frame is drawn, so
    // screenshots are asked for before it; one request per frame.
    const bool finalShot = last && !m_options.screenshot.empty();
    if (finalShot) {
      renderer.RequestScreenshot(m_options.screenshot);
    } else if (every) {
      renderer.RequestScreenshot(EveryPath(next));
    }
    RunTimedFrame(true);
    if (finalShot) {
      finalShotTaken = true;
      if (every) {
        std::filesystem::copy_file(m_options.screenshot, EveryPath(next),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
      }
    }
    // A minimised window is not shown, so vsync no longer paces the loop.
    if (m_engine.ApplicationPaused()) SDL_Delay(16);
    // A frame rate the scripts asked for paces it below the display's.
    if (const int fps = Application::Instance().TargetFrameRate(); fps > 0) {
      std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(1.0 / fps)));
    }
    if (last || (m_options.seconds && m_engine.UnscaledTime() >= *m_options.seconds) || WallTimeUp(start)) break;
  }
  if (!m_options.screenshot.empty() && !finalShotTaken) {
    // Closed or stopped early: one more frame to take the picture from.
    renderer.RequestScreenshot(m_options.screenshot);
    RunTimedFrame(true);
  }
  m_report.SetWallSeconds(SecondsSince(start));
  if (!m_options.screenshot.empty()) {
    if (std::filesystem::is_regular_file(m_options.screenshot, ignored)) {
      m_screenshotWritten = m_options.screenshot;
    } else {
      std::fprintf(stderr, "coil: could not write the screenshot '%s'\n", m_options.screenshot.c_str());
      m_screenshotFailed = true;
    }
  }
}

}  // namespace coil
