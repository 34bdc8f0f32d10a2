#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameStages.h"
#include "app/FrameTimeSamples.h"

namespace coil {

class AppSession;
class Engine;

// The match's figures for progress lines and the summary: from the match
// managers when they exist, else from the counters scripts set on the run's
// AppSession.
struct MatchFigures {
  std::optional<std::int64_t> logicFrames;
  std::optional<std::int64_t> snakesAlive;
  std::optional<std::int64_t> moves;  // steps of all snakes
  std::optional<double> heroDistance;  // world units
  std::optional<std::int64_t> foodEaten;
  std::optional<std::int64_t> itemsTaken;
  std::optional<std::int64_t> deaths;
  std::optional<std::int64_t> respawns;

  static MatchFigures Read(const AppSession& session);
  bool Any() const {
    return logicFrames || snakesAlive || moves || heroDistance || foodEaten || itemsTaken || deaths || respawns;
  }
  // Known parts only: "1000 logic frames, 12 snakes alive, 29500 snake moves,
  // hero moved 98.0 units, 40 food eaten, 2 items taken, 3 deaths, 1 respawn".
  // Brief (for progress lines) leaves the moves out.
  enum class Detail { Full, Brief };
  std::string Describe(Detail detail = Detail::Full) const;
};

// What a run measured, frame by frame, and the lines it prints: a progress
// line every ProgressInterval of wall time and the summary at exit.
class RunReport {
public:
  static constexpr double kProgressIntervalSeconds = 2.0;

  void Reserve(std::size_t frames) { m_frameSeconds.Reserve(frames); }
  void AddFrame(const FrameStageTimer& timer);
  std::size_t Frames() const { return static_cast<std::size_t>(m_frameSeconds.Frames()); }

  double MedianFrameMilliseconds() const;
  // Each stage's part of the time of all frames, 0..1.
  std::array<double, FrameStageTimer::kStageCount> StageShares() const;
  double WallSeconds() const { return m_wallSeconds; }
  void SetWallSeconds(double seconds) { m_wallSeconds = seconds; }

  // "coil: 12.0 s of game time, 720 frames, 61 fps, ..."; fps over the frames
  // since the last progress line.
  std::string ProgressLine(const Engine& engine, const AppSession& session, double intervalFps,
                           std::uint64_t scriptErrors) const;

  struct SummaryInput {
    std::string gameName;
    std::uint64_t scriptErrors = 0;
    std::string screenshot;  // where the screenshot went; empty for none
    int screenshotsEvery = 0;
    std::string screenshotDir;
    bool interrupted = false;
  };
  std::vector<std::string> SummaryLines(const Engine& engine, const AppSession& session,
                                        const SummaryInput& input) const;

private:
  FrameTimeSamples m_frameSeconds;
  std::array<double, FrameStageTimer::kStageCount> m_stageTotals{};
  double m_wallSeconds = 0.0;
};

}  // namespace coil
