#include "engine/Input.h"

namespace coil {

void Input::SetKey(KeyCode key, bool down) {
  const auto index = static_cast<std::size_t>(key);
  if (key == KeyCode::None || index >= m_held.size()) return;
  // Repeated reports of the same state add no edge. A press and release within one frame leaves
  // both edges set with the key no longer held.
  if (m_held.test(index) == down) return;
  m_held.set(index, down);
  (down ? m_down : m_up).set(index);
}

void Input::RepeatKey(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  if (key == KeyCode::None || index >= m_held.size()) return;
  if (!m_held.test(index)) {
    SetKey(key, true);
    return;
  }
  if (m_repeats[index] < UINT8_MAX) ++m_repeats[index];
  m_anyRepeat = true;
}

int Input::KeyPresses(KeyCode key) const {
  const auto index = static_cast<std::size_t>(key);
  if (index >= m_repeats.size()) return 0;
  return (m_down.test(index) ? 1 : 0) + m_repeats[index];
}

void Input::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) return;
  const unsigned bit = 1u << button;
  if (((m_mouseHeld & bit) != 0) == down) return;
  if (down) {
    m_mouseHeld |= bit;
    m_mouseDown |= bit;
  } else {
    m_mouseHeld &= ~bit;
    m_mouseUp |= bit;
  }
}

Touch* Input::FindTouch(int fingerId) {
  for (std::size_t i = 0; i < m_touchCount; ++i) {
    if (m_touches[i].fingerId == fingerId) return &m_touches[i];
  }
  return nullptr;
}

void Input::BeginTouch(int fingerId, Vector2 position) {
  // A finger id that is still listed, even as ended, restarts in its own slot, so an id added here
  // never appears twice.
  if (Touch* touch = FindTouch(fingerId)) {
    *touch = Touch{fingerId, TouchPhase::Began, position, {}};
    return;
  }
  if (m_touchCount == kMaxTouches) return;
  m_touches[m_touchCount++] = Touch{fingerId, TouchPhase::Began, position, {}};
}

void Input::MoveTouch(int fingerId, Vector2 position) {
  Touch* touch = FindTouch(fingerId);
  if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
  // Deltas add up over the frame: moves from x 10 to 14 and then 20 give 4 + 6 = 10.
  touch->deltaPosition += position - touch->position;
  touch->position = position;
  // Began outlasts moves in the same frame, so readers still see the touch start.
  if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
}

void Input::EndTouch(int fingerId, Vector2 position) {
  Touch* touch = FindTouch(fingerId);
  if (touch == nullptr) return;
  touch->deltaPosition += position - touch->position;
  touch->position = position;
  touch->phase = TouchPhase::Ended;
}

void Input::CancelTouch(int fingerId) {
  if (Touch* touch = FindTouch(fingerId)) touch->phase = TouchPhase::Canceled;
}

void Input::SetTouches(std::span<const Touch> touches) {
  m_touchCount = 0;
  for (const Touch& touch : touches) {
    if (m_touchCount == kMaxTouches) break;
    m_touches[m_touchCount++] = touch;
  }
}

void Input::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  m_screenWidth = width;
  m_screenHeight = height;
}

Touch Input::GetTouch(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_touchCount) return {};
  return m_touches[static_cast<std::size_t>(index)];
}

void Input::EndFrame() {
  m_down.reset();
  m_up.reset();
  if (m_anyRepeat) m_repeats.fill(0);
  m_anyRepeat = false;
  m_mouseDown = 0;
  m_mouseUp = 0;
  m_mouseScroll = {};
  m_inputString.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_touchCount; ++i) {
    Touch touch = m_touches[i];
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
    m_touches[kept++] = touch;
  }
  m_touchCount = kept;
}

}  // namespace coil
