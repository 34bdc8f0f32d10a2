/*
 * Plays the states of a controller on a single layer, 0. Play and SetController go through Enter,
 * which switches states; Advance moves the normalised time on, fires the clip's events, shows the
 * matching sprite frame and reports the end of a clip that does not loop. Listeners run in the
 * middle of these steps and may switch states or destroy the animator, so the code rechecks
 * m_state or IsDestroying after calling them where it would go on. The exit of a state is reported
 * once per entry, either when its clip ends or when another state replaces it.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"

namespace coil {

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and platforms.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    // Through unsigned char, so bytes above 127 hash alike whether char is signed or not.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // The same 32 bits as a signed number; a hash may therefore be negative.
  return static_cast<int>(hash);
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return shortNameHash == Animator::StringToHash(name); }

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  m_controller = std::move(controller);
  // m_state points into the previous controller's states, which may be gone now. Clearing it also
  // makes Enter treat the first state as a fresh start, so no exit is reported for the old one.
  m_state = nullptr;
  m_shownFrame = -1;
  if (m_controller && !m_controller->States().empty()) Enter(&m_controller->States().front(), 0.0f);
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  return layer == 0 && m_controller && m_controller->FindState(stateName) != nullptr;
}

bool Animator::HasState(int layer, int stateNameHash) const {
  return layer == 0 && m_controller && m_controller->FindState(stateNameHash) != nullptr;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  const AnimatorState* state = layer == 0 && m_controller ? m_controller->FindState(stateName) : nullptr;
  if (state == nullptr) {
    EngineLog::Warning("Animator.Play: \"" + GetNode().Name() + "\" has no state \"" + std::string(stateName) +
                       "\" on layer " + std::to_string(layer));
    return false;
  }
  return Enter(state, normalizedTime);
}

bool Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  const AnimatorState* state = layer == 0 && m_controller ? m_controller->FindState(stateNameHash) : nullptr;
  if (state == nullptr) {
    EngineLog::Warning("Animator.Play: \"" + GetNode().Name() + "\" has no state with hash " +
                       std::to_string(stateNameHash) + " on layer " + std::to_string(layer));
    return false;
  }
  return Enter(state, normalizedTime);
}

bool Animator::Enter(const AnimatorState* state, float normalizedTime) {
  // Negative infinity means no particular time: the current state plays on undisturbed, and a
  // different one starts at 0. A finite time restarts even the current state, without an exit
  // report.
  const bool keep = std::isinf(normalizedTime) && normalizedTime < 0.0f;
  if (state == m_state && keep) return true;
  const bool leaving = m_state != nullptr && state != m_state && !m_exitNotified;
  // Taken before the fields below are overwritten, so listeners get the time the old state had
  // reached.
  const AnimatorStateInfo left = leaving ? GetCurrentAnimatorStateInfo(0) : AnimatorStateInfo{};
  // The new state is in place before listeners hear of the old one, so they
  // see it as current and may switch again.
  m_state = state;
  m_normalizedTime = keep || !std::isfinite(normalizedTime) ? 0.0f : normalizedTime;
  m_exitNotified = false;
  // No frame has this index, so ShowFrame sets the sprite even if the new state starts on the same
  // frame number.
  m_shownFrame = -1;
  ShowFrame();
  if (leaving) NotifyExit(left);
  return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  info.speedMultiplier = m_speed;
  // With no state or on another layer, only the speed multiplier is filled in.
  if (layer != 0 || m_state == nullptr) return info;
  info.shortNameHash = m_state->nameHash;
  info.fullPathHash = m_state->fullPathHash;
  info.normalizedTime = m_normalizedTime;
  info.length = m_state->clip ? m_state->clip->Length() : 0.0f;
  info.speed = m_state->speed;
  info.tagHash = StringToHash(m_state->tag);
  info.loop = m_state->clip && m_state->clip->IsLooping();
  return info;
}

void Animator::Advance(float deltaSeconds) {
  if (m_state == nullptr || !m_state->clip) return;
  const AnimationClip& clip = *m_state->clip;
  const float length = clip.Length();
  const bool loop = clip.IsLooping();
  const float before = m_normalizedTime;
  // A clip without length has nothing to divide by and counts as played through at once.
  if (length <= 0.0f) {
    m_normalizedTime = 1.0f;
  } else {
    // Time is counted in plays of the clip: 0.1 s at state speed 1 and animator speed 2 moves a 2
    // s clip on by 0.1. A looping clip counts past 1, and the whole part is the number of loops
    // done.
    m_normalizedTime += deltaSeconds * m_state->speed * m_speed / length;
  }
  // A step past what a float holds (a huge speed, or one that is not a
  // number) cannot tell where a loop ends: the time stays; a clip that
  // does not loop ends.
  if (!std::isfinite(m_normalizedTime)) m_normalizedTime = loop || std::isnan(m_normalizedTime) ? before : 1.0f;
  if (!loop && m_normalizedTime > 1.0f) m_normalizedTime = 1.0f;
  if (m_normalizedTime < 0.0f) m_normalizedTime = 0.0f;

  const AnimatorState* playing = m_state;
  if (!clip.Events().empty() && length > 0.0f) FireEvents(before * length, m_normalizedTime * length);
  if (m_state != playing) return;  // an event switched states
  ShowFrame();
  if (!loop && m_normalizedTime >= 1.0f && !m_exitNotified) {
    // Set before the listeners run, so that a switch made by one of them does not report the same
    // exit again. Later steps stay at 1 and pass over this block until Enter clears the flag.
    m_exitNotified = true;
    NotifyExit(GetCurrentAnimatorStateInfo(0));
  }
}

void Animator::FireEvents(float fromSeconds, float toSeconds) {
  // Playing backwards or standing still fires nothing; the negated comparison also catches NaN.
  if (!(toSeconds > fromSeconds) || !std::isfinite(fromSeconds) || !std::isfinite(toSeconds)) return;
  const AnimationClip& clip = *m_state->clip;
  const float length = clip.Length();
  const AnimatorState* playing = m_state;
  // Events in (from, to], walking over every loop the step covered; a step
  // over more loops than kMaxEventLoopsPerStep fires those of its last loops
  // only, so that a huge speed cannot hold the frame.
  const double lastLoop = std::floor(static_cast<double>(toSeconds) / length);
  // A 2 s clip stepping from 1.5 s to 2.5 s covers loops 0 and 1. An event at 0.5 s falls at 0.5
  // and 2.5, and only the second is in range.
  const double firstLoop = std::max<double>(std::floor(fromSeconds / length), lastLoop - kMaxEventLoopsPerStep);
  const int loops = static_cast<int>(lastLoop - firstLoop);
  for (int step = 0; step <= loops; ++step) {
    const double loop = firstLoop + step;
    for (std::size_t i = 0; i < clip.Events().size(); ++i) {
      // Copied, since a listener may add events to the clip and so move the stored ones.
      const AnimationEvent event = clip.Events()[i];
      const double at = loop * length + event.time;
      // The start is excluded because the step before already fired an event lying exactly there.
      if (at <= fromSeconds || at > toSeconds) continue;
      for (std::size_t l = 0; l < m_eventListeners.size(); ++l) {
        if (auto listener = m_eventListeners[l].listener) listener(*this, event);
      }
      // The remaining events belong to a state that no longer plays, or to an animator on its way
      // out.
      if (m_state != playing || IsDestroying()) return;
    }
  }
}

void Animator::ShowFrame() {
  if (m_state == nullptr || !m_state->clip || m_state->clip->Frames().empty()) return;
  const int frame = m_state->clip->FrameIndexAt(m_normalizedTime);
  // The renderer is touched only when the frame changes, so a sprite set by other code stays until
  // then.
  if (frame == m_shownFrame) return;
  m_shownFrame = frame;
  if (auto* renderer = GetNode().GetComponent<SpriteRenderer>()) {
    renderer->SetSprite(m_state->clip->Frames()[static_cast<std::size_t>(frame)]);
  }
}

void Animator::NotifyExit(const AnimatorStateInfo& info) {
  // Listeners are copied one at a time: they may add or remove listeners.
  for (std::size_t i = 0; i < m_exitListeners.size(); ++i) {
    if (auto listener = m_exitListeners[i].listener) listener(*this, info, 0);
    // A listener may have destroyed the animator; the rest are then not told.
    if (IsDestroying()) return;
  }
}

Animator::ListenerId Animator::AddStateExitListener(StateExitListener listener) {
  // Both kinds of listener draw on one counter, so an id never matches an entry in the other list.
  const ListenerId id = m_nextListener++;
  m_exitListeners.push_back({id, std::move(listener)});
  return id;
}

void Animator::RemoveStateExitListener(ListenerId id) {
  // An unknown or already removed id changes nothing.
  std::erase_if(m_exitListeners, [id](const auto& entry) { return entry.id == id; });
}

Animator::ListenerId Animator::AddEventListener(EventListener listener) {
  const ListenerId id = m_nextListener++;
  m_eventListeners.push_back({id, std::move(listener)});
  return id;
}

void Animator::RemoveEventListener(ListenerId id) {
  std::erase_if(m_eventListeners, [id](const auto& entry) { return entry.id == id; });
}

// The engine's list refers to this object itself, so each Add needs its Remove before the animator
// goes away.
void Animator::RegisterWithEngine() { GetEngine().AnimatorList().Add(*this); }
void Animator::UnregisterFromEngine() { GetEngine().AnimatorList().Remove(*this); }

}  // namespace coil
