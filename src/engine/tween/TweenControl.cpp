// The TweenManager members that control, find and count tweens by target or id, and its log.
#include <algorithm>
#include <functional>
#include <vector>
#include <utility>

#include "engine/EngineLog.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace coil {

using detail::kNoRecord;
using detail::TweenKind;
using detail::TweenRecord;

// Visits single tweens and whole sequences; tweens placed in a sequence are left out, since their
// controls are refused. Returns how many were selected, including any that an earlier call of the
// same round has already ended.
int TweenManager::ForEach(const std::function<bool(const TweenRecord&)>& select,
                          const std::function<void(Tween&)>& each) {
  // Copied first: callbacks may make tweens, and those are not visited.
  std::vector<Tween> selected;
  for (const std::uint32_t index : m_active) {
    const TweenRecord& record = RecordAt(index);
    if (record.alive && record.parent == kNoRecord && select(record)) selected.push_back(MakeHandle(index));
  }
  // The handles carry generations, so a tween ended by an earlier callback answers dead and the
  // call on it does nothing.
  for (Tween& tween : selected) each(tween);
  return static_cast<int>(selected.size());
}

int TweenManager::KillAll(const Object& target, bool complete) {
  return Control(complete ? TweenControl::Complete : TweenControl::Kill, target);
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  // Callbacks may make tweens: those are not visited. Tweens in a sequence die with it.
  for (std::size_t i = 0, count = m_active.size(); i < count; ++i) {
    // Read by position, not by iterator, because a callback that makes a tween appends to m_active
    // and may move its storage.
    const std::uint32_t index = m_active[i];
    TweenRecord& record = RecordAt(index);
    if (!record.alive || record.parent != kNoRecord) continue;
    Kill(index, record.generation, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillById(std::string_view id, bool complete) {
  return Control(complete ? TweenControl::Complete : TweenControl::Kill, id);
}

namespace {

// Goes through the handle's own methods, so each call looks the record up again. seconds is used
// only by Goto.
void Perform(Tween& tween, TweenControl control, float seconds) {
  switch (control) {
    case TweenControl::Pause:
      tween.Pause();
      return;
    case TweenControl::Play:
      tween.Play();
      return;
    case TweenControl::Restart:
      tween.Restart();
      return;
    case TweenControl::Rewind:
      tween.Rewind();
      return;
    case TweenControl::Complete:
      tween.Complete();
      return;
    case TweenControl::Kill:
      tween.Kill();
      return;
    case TweenControl::Goto:
      tween.Goto(seconds);
      return;
  }
}

}  // namespace

int TweenManager::Control(TweenControl control, const Object& target, float seconds) {
  const Handle<Object> key(&target);
  // A null key would match the tweens made without a target, whose stored handle is null too.
  if (key.IsNull()) return 0;
  return ForEach([&](const TweenRecord& record) { return record.target == key; },
                 [&](Tween& tween) { Perform(tween, control, seconds); });
}

int TweenManager::Control(TweenControl control, std::string_view id, float seconds) {
  // Tweens without an id hold an empty one, so an empty id would select all of them.
  if (id.empty()) return 0;
  return ForEach([&](const TweenRecord& record) { return record.id == id; },
                 [&](Tween& tween) { Perform(tween, control, seconds); });
}

// Unlike ForEach, this also sees tweens placed in a sequence. With playing set, a tween whose own
// paused flag is set does not count.
bool TweenManager::IsTweening(const Object& target, bool playing) const {
  const Handle<Object> key(&target);
  if (key.IsNull()) return false;
  return std::any_of(m_active.begin(), m_active.end(), [&](std::uint32_t index) {
    const TweenRecord& record = RecordAt(index);
    return record.alive && record.target == key && !(playing && record.paused);
  });
}

bool TweenManager::IsTweening(std::string_view id, bool playing) const {
  if (id.empty()) return false;
  return std::any_of(m_active.begin(), m_active.end(), [&](std::uint32_t index) {
    const TweenRecord& record = RecordAt(index);
    return record.alive && record.id == id && !(playing && record.paused);
  });
}

// Tweens still waiting out their delay count as playing; a sequence counts as one, whatever it
// holds.
int TweenManager::PlayingCount() const {
  return static_cast<int>(std::count_if(m_active.begin(), m_active.end(), [&](std::uint32_t index) {
    const TweenRecord& record = RecordAt(index);
    return record.alive && record.parent == kNoRecord && !record.paused;
  }));
}

// Together with PlayingCount this covers each living tween outside a sequence exactly once.
int TweenManager::PausedCount() const {
  return static_cast<int>(std::count_if(m_active.begin(), m_active.end(), [&](std::uint32_t index) {
    const TweenRecord& record = RecordAt(index);
    return record.alive && record.parent == kNoRecord && record.paused;
  }));
}

// Written only at the Verbose setting. Warn is silent only at ErrorsOnly, and Error does not look
// at the setting.
void TweenManager::Note(std::string_view message) const {
  if (m_settings.logBehaviour == LogBehaviour::Verbose) EngineLog::Info(message);
}

void TweenManager::Warn(std::string_view message) const {
  if (m_settings.logBehaviour != LogBehaviour::ErrorsOnly) EngineLog::Warning(message);
}

void TweenManager::Error(std::string_view message) const { EngineLog::Error(message); }

}  // namespace coil
