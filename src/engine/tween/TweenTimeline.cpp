// The time lines of sequences: placing tweens and callbacks on them, and
// playing them, nested sequences and loops included.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <stdexcept>
#include <utility>

#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace coil {

using detail::kNoRecord;
using detail::NetPlays;
using detail::ResolveTarget;
using detail::SequenceItem;
using detail::TweenKind;
using detail::TweenRecord;

namespace {

// A jump over more loops than this plays the last of them only, so that a
// far Goto on an endless sequence takes bounded time.
constexpr double kMaxLoopsPlayed = 64.0;

// Negative, infinite and NaN times become 0; a NaN would break the order that SlotFor searches by.
double Seconds(double seconds) { return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0; }

// Where an item starting at `at` goes: after every item that starts no later.
std::size_t SlotFor(const std::vector<SequenceItem>& items, double at) {
  // Items of equal time keep the order they were placed in: among items at 0, 1, 1 and 2, a new
  // one at 1 takes slot 3.
  return static_cast<std::size_t>(std::upper_bound(items.begin(), items.end(), at,
                                                   [](double t, const SequenceItem& item) { return t < item.at; }) -
                                  items.begin());
}

void Shift(TweenRecord& sequence, double seconds) {
  for (SequenceItem& item : sequence.items) item.at += seconds;
}

void UpdateLength(TweenRecord& sequence) {
  double end = 0.0;
  for (const SequenceItem& item : sequence.items) end = std::max(end, item.at + item.length);
  // The old duration counts too, since an interval has no item: with the last item ending at 2.0
  // and 1.0 of interval after it, the duration stays 3.0.
  sequence.duration = std::max(static_cast<float>(end), sequence.duration);
}

}  // namespace

// Answers the record to add to, or null when nothing may be added; a dead handle or one of a plain
// tween is turned away without a warning. A nested sequence must not grow, because its parent
// stored its length when it was placed.
TweenRecord* TweenManager::OpenSequence(const Tween& sequence, std::string_view what) {
  if (sequence.Manager() != this) return nullptr;
  TweenRecord* record = Find(sequence.m_index, sequence.m_generation);
  if (record == nullptr || record->kind != TweenKind::Sequence) return nullptr;
  if (record->started || record->parent != kNoRecord) {
    Warn(std::string("TweenSequence.") + std::string(what) +
         ": ignored, the sequence has started or is inside another sequence");
    return nullptr;
  }
  return record;
}

// All checks come before the first change, so a throw leaves both records as they were. Sequences
// cannot form a ring, as OpenSequence refuses to add to one that is already inside another.
void TweenManager::PlaceTween(const Tween& sequence, Place place, double at, const Tween& tween) {
  TweenRecord* record = OpenSequence(sequence, "Append");
  if (record == nullptr) return;
  TweenRecord* child = tween.Manager() == this ? Find(tween.m_index, tween.m_generation) : nullptr;
  if (child == nullptr) {
    if (tween.Manager() != nullptr && tween.Manager() != this) {
      throw std::invalid_argument("TweenSequence: the tween belongs to another engine");
    }
    Warn("TweenSequence: a dead tween is not placed");
    return;
  }
  if (child == record) throw std::invalid_argument("TweenSequence: a sequence cannot hold itself");
  if (child->loops < 0) throw std::invalid_argument("TweenSequence: an endless tween cannot be placed on a time line");
  if (child->parent != kNoRecord || child->started) {
    throw std::invalid_argument("TweenSequence: a tween is placed once, before it has started");
  }
  if (child->speedBased) throw std::invalid_argument("TweenSequence: a speed-based tween has no length to place");
  const double length = static_cast<double>(child->duration) * child->loops;
  switch (place) {
    case Place::Append:
      at = record->duration;
      break;
    case Place::Prepend:
      // Room is made for the delay as well: with a delay of 0.5 and a length of 2.0, an item at
      // 1.0 moves to 3.5 and the new tween starts at 0.5.
      Shift(*record, child->delayLeft + length);
      record->duration += static_cast<float>(child->delayLeft + length);
      at = 0.0;
      break;
    case Place::Join:
      at = record->lastPlaced;
      break;
    case Place::Insert:
      at = Seconds(at);
      break;
  }
  SequenceItem item;
  // The delay becomes part of the place and is cleared below, or it would count twice.
  item.at = at + child->delayLeft;
  item.length = length;
  item.index = tween.m_index;
  item.generation = tween.m_generation;
  child->delayLeft = 0.0f;
  child->parent = sequence.m_index;
  child->parentGeneration = sequence.m_generation;
  const std::size_t slot = place == Place::Prepend ? 0 : SlotFor(record->items, item.at);
  record->items.insert(record->items.begin() + static_cast<std::ptrdiff_t>(slot), std::move(item));
  // Kept without the delay: after a tween appended at 2.0 with a delay of 0.5, Join places at 2.0.
  record->lastPlaced = at;
  UpdateLength(*record);
}

void TweenManager::PlaceInterval(const Tween& sequence, bool prepend, double seconds) {
  TweenRecord* record = OpenSequence(sequence, prepend ? "PrependInterval" : "AppendInterval");
  if (record == nullptr) return;
  seconds = Seconds(seconds);
  if (prepend) Shift(*record, seconds);
  record->duration += static_cast<float>(seconds);
}

void TweenManager::PlaceCallback(const Tween& sequence, Place place, double at, TweenCallback callback) {
  TweenRecord* record = OpenSequence(sequence, "InsertCallback");
  if (record == nullptr || !callback) return;
  if (place == Place::Append) at = record->duration;
  at = Seconds(at);
  SequenceItem item;
  item.at = place == Place::Prepend ? 0.0 : at;
  item.callback = std::move(callback);
  // Slot 0 puts a prepended callback before those already at 0; SlotFor would put it after them.
  const std::size_t slot = place == Place::Prepend ? 0 : SlotFor(record->items, item.at);
  record->items.insert(record->items.begin() + static_cast<std::ptrdiff_t>(slot), std::move(item));
}

// Takes the started tweens back to time 0 without calling the callbacks on the time line. They
// stay marked as started, so a replay does not run Start on them again and keeps their first start
// values.
void TweenManager::ResetSequence(std::uint32_t index) {
  TweenRecord& sequence = RecordAt(index);
  // Latest first, so that the earliest tween of a target leaves its start value.
  for (std::size_t i = sequence.items.size(); i-- > 0;) {
    const SequenceItem& item = sequence.items[i];
    if (item.index == kNoRecord) continue;
    TweenRecord* child = Find(item.index, item.generation);
    if (child == nullptr || !child->started) continue;
    if (child->kind == TweenKind::Sequence) {
      ResetSequence(item.index);
      continue;
    }
    bool lost = false;
    Object* target = ResolveTarget(*child, lost);
    if (lost) continue;
    child->elapsed = 0.0;
    ApplyElapsed(item.index, target);
  }
  sequence.playedTo = -1.0;
}

// Plays on up to `to`, in seconds over all loops, as one PlaySpan per loop. With fire false the
// time line's callbacks are not called; passes counts the earlier plays whose change is added on.
// False means that the sequence died on the way.
bool TweenManager::PlaySequence(std::uint32_t index, double to, bool fire, double passes) {
  TweenRecord& sequence = RecordAt(index);
  const std::uint32_t generation = sequence.generation;
  const auto alive = [&] { return sequence.alive && sequence.generation == generation; };
  const double duration = sequence.duration;
  const double total = sequence.loops < 0 ? std::numeric_limits<double>::infinity() : duration * sequence.loops;
  to = std::clamp(to, 0.0, total);
  if (to < sequence.playedTo) {
    ResetSequence(index);
    // A setter may have killed it.
    if (!alive()) return false;
    fire = false;
  }
  if (duration <= 0.0) {
    // Without a length there are no loops to step through: the items at time 0 are played once,
    // whatever the loop count.
    if (sequence.playedTo < 0.0) {
      sequence.playedTo = 0.0;
      return PlaySpan(index, -1.0, 0.0, fire, passes) && alive();
    }
    return true;
  }
  double at = sequence.playedTo;
  if (at >= 0.0 && to <= at) return true;
  // With a duration of 2.0, a jump from 0 to 201.0 sets at to 198.0: loop 99 is played whole, then
  // loop 100 up to 1.0. Callbacks in the loops before are skipped.
  if ((to - std::max(at, 0.0)) / duration > kMaxLoopsPlayed) at = (std::floor(to / duration) - 1.0) * duration;
  double loop = at < 0.0 ? 0.0 : std::floor(at / duration);
  // -1 lies before time 0, because PlaySpan leaves out a callback at the very start of its span.
  // With a duration of 2.0, a time of 5.0 gives loop 2 and from 1.0, and 4.0 gives loop 2 and,
  // below, from -1. At 0.0 it stays 0, as the items there were already reached.
  double from = at < 0.0 ? -1.0 : at - loop * duration;
  // At the end of a loop the next one is entered afresh: its items at time 0 are reached too.
  if (from >= duration) {
    loop += 1.0;
    from = -1.0;
  } else if (at > 0.0 && from <= 0.0) {
    from = -1.0;
  }
  const bool incremental = sequence.loopType == LoopType::Incremental;
  const bool yoyo = sequence.loopType == LoopType::Yoyo;
  // Each play counted in passes left NetPlays changes behind. With passes 2 and three incremental
  // loops here, that is 6, and loop 1 hands 7 down to its items.
  const double bodyPasses = passes * NetPlays(sequence);
  for (;;) {
    const double loopEnd = (loop + 1.0) * duration;
    const double stop = std::min(to, loopEnd);
    // A finished loop ends at exactly duration; the subtraction could round to slightly less and
    // miss items at the end.
    const double end = stop >= loopEnd ? duration : std::clamp(stop - loop * duration, 0.0, duration);
    const bool backwards = yoyo && std::fmod(loop, 2.0) != 0.0;
    // A yoyo turns on the items at its ends: they were reached by the pass before.
    if (yoyo && loop > 0.0 && from < 0.0) from = 0.0;
    const double played = bodyPasses + (incremental ? loop : 0.0);
    // Backward loops mirror the span: with a duration of 2.0, the part from 0.5 to 1.5 runs the
    // time line from 1.5 down to 0.5.
    const bool ok = backwards ? PlaySpan(index, duration - from, duration - end, fire, played)
                              : PlaySpan(index, from, end, fire, played);
    if (!ok || !alive()) return false;
    // Past 2^53 loops the count no longer moves on: the loop played is the last.
    if (stop >= to || loop + 1.0 == loop) {
      sequence.playedTo = to;
      return true;
    }
    sequence.playedTo = loopEnd;
    loop += 1.0;
    from = -1.0;
  }
}

// Plays the part of one loop from a to b, visiting items last to first when b is smaller, so that
// callbacks come in the order they are passed. False when user code ended the sequence.
bool TweenManager::PlaySpan(std::uint32_t index, double a, double b, bool fire, double passes) {
  TweenRecord& sequence = RecordAt(index);
  const std::uint32_t generation = sequence.generation;
  const bool forward = b >= a;
  const double low = std::min(a, b);
  const double high = std::max(a, b);
  const std::size_t count = sequence.items.size();
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t i = forward ? n : count - 1 - n;
    const SequenceItem& item = sequence.items[i];
    if (item.index == kNoRecord) {
      // The start is left out and the end counts, so a callback at 1.0 is called by the span 0.5
      // to 1.0 and not again by 1.0 to 1.5.
      const bool crossed = forward ? (a < item.at && item.at <= b) : (b <= item.at && item.at < a);
      if (!crossed || !fire) continue;
      {
        // Called in place: nothing can replace it, and while user code runs
        // no record is reset, so it outlives the call.
        UserCall call(*this);
        item.callback();
      }
      if (!sequence.alive || sequence.generation != generation) return false;
      continue;
    }
    if (item.at + item.length < low || item.at > high) continue;
    // The clamp gives a child that was jumped over its last moment: at 1.0 with length 0.5, a span
    // from 0 to 3.0 plays it at 0.5, and the way back at 0.
    PlayChild(item.index, item.generation, std::clamp(b - item.at, 0.0, item.length), fire, passes);
    if (!sequence.alive || sequence.generation != generation) return false;
  }
  return true;
}

// Moves one child to its own time t, then calls its callbacks. User code can kill the child
// between these steps, so Find is asked again before the record is used further.
void TweenManager::PlayChild(std::uint32_t index, std::uint32_t generation, double t, bool fire, double passes) {
  TweenRecord* child = Find(index, generation);
  if (child == nullptr) return;
  bool lost = false;
  Object* target = ResolveTarget(*child, lost);
  if (lost) {
    Finish(index, false);
    return;
  }
  const bool sequence = child->kind == TweenKind::Sequence;
  // Read before Start and the new time change it. The -1 lets a tween of length 0 pass the end
  // test below once: -1 < 0 and 0 >= 0 hold, while 0 < 0 fails the next time.
  const double before = !child->started ? -1.0 : (sequence ? child->playedTo : child->elapsed);
  if (!child->started) {
    Start(*child, target);
    if (Find(index, generation) == nullptr) return;
  }
  const double length = static_cast<double>(child->duration) * child->loops;
  child->elapsed = t;
  if (sequence) {
    if (!PlaySequence(index, t, fire, passes)) return;
  } else {
    ApplyElapsed(index, target, passes);
  }
  if (Find(index, generation) == nullptr) return;
  if (child->hasOnUpdate) {
    // Moved out while it runs, so that it may replace itself.
    TweenCallback callback = std::move(child->onUpdate);
    child->onUpdate = nullptr;
    const std::uint32_t version = child->onUpdateVersion;
    {
      UserCall call(*this);
      callback();
    }
    if (Find(index, generation) == nullptr) return;
    // A changed version means that the callback set another in its place, which the old one must
    // not overwrite.
    if (child->onUpdateVersion == version) child->onUpdate = std::move(callback);
  }
  // The end counts only in the step that crosses it: with a length of 1.0, going from 0.9 to 1.0
  // does, while staying at 1.0 or moving back does not.
  if (!fire || !(before < length && t >= length) || Find(index, generation) == nullptr) return;
  if (child->onEnd) {
    TweenCallback end = child->onEnd;
    UserCall call(*this);
    end();
    if (Find(index, generation) == nullptr) return;
  }
  if (!child->onComplete) return;
  // A copy is called, so that replacing the record's own during the call does no harm to the one
  // running, and the record keeps it for a later loop.
  TweenCallback callback = child->onComplete;
  UserCall call(*this);
  callback();
}

}  // namespace coil
