/*
 * Collects per-frame timings during a run and turns them, with the match's figures, into printed
 * text. AddFrame feeds the samples and stage totals, from which the median, the shares and the
 * frame count are later drawn. Match figures are not stored: they are read afresh for each
 * progress line and for the summary.
 */
#include "app/RunReport.h"

#include <algorithm>
#include <cstdio>

#include "app/AppSession.h"
#include "engine/Engine.h"
#include "match/GameCS.h"
#include "match/SnakeManagerCS.h"

namespace coil {
namespace {

// Cuts the result at 255 characters, so text of open length, such as the match figures, is joined
// on with + instead. Strings have to be passed as c_str(), because the values go straight to
// snprintf.
std::string Printf(const char* format, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// A negative counter reads as not known, while 0 is a real count: 0 deaths is printed, -1 leaves
// the part out.
template <class T>
std::optional<T> Counted(T value) {
  return value >= 0 ? std::optional<T>(value) : std::nullopt;
}

}  // namespace

// Takes the scripts' counters first and then overwrites two of them from the match managers, so a
// manager's figure wins where both exist.
MatchFigures MatchFigures::Read(const AppSession& session) {
  MatchFigures figures;
  figures.logicFrames = Counted(session.logicFrames);
  figures.snakesAlive = Counted(session.snakesAlive);
  figures.moves = Counted(session.moves);
  figures.heroDistance = Counted(session.heroDistance);
  figures.foodEaten = Counted(session.foodEaten);
  figures.itemsTaken = Counted(session.itemsTaken);
  figures.deaths = Counted(session.deaths);
  figures.respawns = Counted(session.respawns);
  // The match clock counts its frames only while the scripts drive it.
  if (const Snake::GameCS* game = Snake::GameCS::Current(); game != nullptr && game->frameIndex > 0) {
    // A frameIndex of 300 with a LogicFrameFrequency of 3 gives 100 logic frames.
    figures.logicFrames = game->frameIndex / game->LogicFrameFrequency();
  }
  if (const Snake::SnakeManagerCS* snakes = Snake::SnakeManagerCS::Current()) {
    // Snakes removed this frame stay registered until the frame's end.
    const auto registered = static_cast<std::int64_t>(snakes->Count());
    // Both counts are signed so that the difference can fall below zero and be clamped instead of
    // wrapping; 12 registered with 2 leaving gives 10 alive.
    const auto leaving = static_cast<std::int64_t>(snakes->DestoryList().size());
    figures.snakesAlive = std::max<std::int64_t>(0, registered - leaving);
  }
  return figures;
}

std::string MatchFigures::Describe(Detail detail) const {
  std::string text;
  // Puts the separator before each part but the first, so skipped figures leave no stray commas.
  const auto part = [&text](const std::string& words) {
    if (!text.empty()) text += ", ";
    text += words;
  };
  // Only exactly 1 takes the singular, so zero reads "0 deaths".
  const auto add = [&part](const std::optional<std::int64_t>& value, const char* one, const char* many) {
    if (value) part(std::to_string(*value) + " " + (*value == 1 ? one : many));
  };
  add(logicFrames, "logic frame", "logic frames");
  add(snakesAlive, "snake alive", "snakes alive");
  // Brief drops the hero's distance along with the moves.
  if (detail == Detail::Full) {
    add(moves, "snake move", "snake moves");
    if (heroDistance) part(Printf("hero moved %.1f units", *heroDistance));
  }
  add(foodEaten, "food eaten", "food eaten");
  add(itemsTaken, "item taken", "items taken");
  add(deaths, "death", "deaths");
  add(respawns, "respawn", "respawns");
  return text;
}

// Reads the timer's last finished frame, so it has to follow EndFrame and run once per frame.
void RunReport::AddFrame(const FrameStageTimer& timer) {
  m_frameSeconds.Add(static_cast<float>(timer.LastFrameSeconds()));
  for (std::size_t i = 0; i < m_stageTotals.size(); ++i) m_stageTotals[i] += timer.LastStages()[i];
}

double RunReport::MedianFrameMilliseconds() const { return m_frameSeconds.Median() * 1000.0; }

// Shares are of the stages' own sum, not of the measured frame time: totals of 2, 1 and 1 seconds
// give 0.5, 0.25 and 0.25.
std::array<double, FrameStageTimer::kStageCount> RunReport::StageShares() const {
  std::array<double, FrameStageTimer::kStageCount> shares{};
  double total = 0.0;
  for (const double stage : m_stageTotals) total += stage;
  // With no time recorded the shares stay zero, which avoids a division by zero.
  if (total <= 0.0) return shares;
  for (std::size_t i = 0; i < shares.size(); ++i) shares[i] = m_stageTotals[i] / total;
  return shares;
}

// The caller works out intervalFps, since the report does not remember when the last line was
// printed.
std::string RunReport::ProgressLine(const Engine& engine, const AppSession& session, double intervalFps,
                                    std::uint64_t scriptErrors) const {
  std::string line = Printf("coil: %.1f s of game time, %zu frames, %.0f fps", engine.Time(), Frames(), intervalFps);
  if (const MatchFigures figures = MatchFigures::Read(session); figures.Any()) {
    line += ", " + figures.Describe(MatchFigures::Detail::Brief);
  }
  if (scriptErrors > 0) line += Printf(", %llu script errors", static_cast<unsigned long long>(scriptErrors));
  return line;
}

std::vector<std::string> RunReport::SummaryLines(const Engine& engine, const AppSession& session,
                                                 const SummaryInput& input) const {
  std::vector<std::string> lines;
  // The average over the whole run, 720 frames in 12 s being 60 fps; it stays 0 unless
  // SetWallSeconds was called before.
  const double fps = m_wallSeconds > 0.0 ? static_cast<double>(Frames()) / m_wallSeconds : 0.0;
  lines.push_back(Printf("coil: %s: %zu frames, %llu fixed steps, %.2f s of game time in %.2f s (%.0f fps)%s",
                         input.gameName.c_str(), Frames(),
                         static_cast<unsigned long long>(engine.FixedStepCount()), engine.Time(), m_wallSeconds,
                         fps, input.interrupted ? ", interrupted" : ""));
  const MatchFigures figures = MatchFigures::Read(session);
  lines.push_back("coil: match: " + (figures.Any() ? figures.Describe() : std::string("none running")));
  std::string stages;
  const auto shares = StageShares();
  for (std::size_t i = 0; i < shares.size(); ++i) {
    // Each share is rounded alone, so three equal stages print 33% each and add up to 99%.
    stages += Printf("%s%s %.0f%%", i == 0 ? "" : ", ", FrameStageTimer::kStageNames[i], shares[i] * 100.0);
  }
  lines.push_back(Printf("coil: frame time: median %.3f ms (%s)", MedianFrameMilliseconds(), stages.c_str()));
  // Printed even when the count is zero, unlike in the progress line.
  lines.push_back(Printf("coil: script errors: %llu", static_cast<unsigned long long>(input.scriptErrors)));
  if (!input.screenshot.empty()) lines.push_back("coil: screenshot: " + input.screenshot);
  if (input.screenshotsEvery > 0) {
    lines.push_back(Printf("coil: screenshots: every %d frames in %s", input.screenshotsEvery,
                           input.screenshotDir.c_str()));
  }
  return lines;
}

}  // namespace coil
