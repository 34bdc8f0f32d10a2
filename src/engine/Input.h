#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace coil {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  // Screen pixels, origin at the bottom left.
  Vector2 position;
  // Movement since the previous frame.
  Vector2 deltaPosition;
};

// The input state scripts and widgets read during a frame. The host (or a
// test) feeds it before RunFrame; the engine ages it after the frame: "went
// down / up this frame" edges and the typed text are cleared, ended touches
// leave, began and moved ones become stationary. Main thread only.
class Input {
public:
  static constexpr std::size_t kMaxTouches = 10;
  static constexpr int kMouseButtons = 3;

  // --- Feeding ---
  void SetKey(KeyCode key, bool down);
  // The system's auto-repeat of a held key (one call per repeat it reports);
  // for a key not held it is a press.
  void RepeatKey(KeyCode key);
  void SetMousePosition(Vector2 position) { m_mousePosition = position; }
  void SetMouseButton(int button, bool down);
  void SetMouseScroll(Vector2 delta) { m_mouseScroll = delta; }
  // Touch events; a finger beyond kMaxTouches is ignored.
  void BeginTouch(int fingerId, Vector2 position);
  void MoveTouch(int fingerId, Vector2 position);
  void EndTouch(int fingerId, Vector2 position);
  void CancelTouch(int fingerId);
  // Replaces the touch list as it is (for hosts that track phases themselves).
  void SetTouches(std::span<const Touch> touches);
  void SetAcceleration(const Vector3& acceleration) { m_acceleration = acceleration; }
  void AddInputString(std::string_view text) { m_inputString.append(text); }
  // Whether a widget wants typed text (a focused input field): the window host
  // turns the system's text input (an on-screen keyboard) on and off by it.
  void SetTextInputWanted(bool wanted) { m_textInputWanted = wanted; }
  bool TextInputWanted() const { return m_textInputWanted; }
  // Refused (ignored) for non-positive sizes.
  void SetScreenSize(int width, int height);

  // --- Reading ---
  bool GetKey(KeyCode key) const { return Test(m_held, key); }
  bool GetKeyDown(KeyCode key) const { return Test(m_down, key); }
  bool GetKeyUp(KeyCode key) const { return Test(m_up, key); }
  // Times the key went down or repeated this frame (what text editing acts on).
  int KeyPresses(KeyCode key) const;
  bool AnyKey() const { return m_held.any() || m_mouseHeld != 0; }
  bool AnyKeyDown() const { return m_down.any() || m_mouseDown != 0; }
  Vector2 MousePosition() const { return m_mousePosition; }
  Vector2 MouseScroll() const { return m_mouseScroll; }
  bool GetMouseButton(int button) const { return Bit(m_mouseHeld, button); }
  bool GetMouseButtonDown(int button) const { return Bit(m_mouseDown, button); }
  bool GetMouseButtonUp(int button) const { return Bit(m_mouseUp, button); }
  int TouchCount() const { return static_cast<int>(m_touchCount); }
  // The touch at index (0 .. TouchCount() - 1); a default touch outside that range.
  Touch GetTouch(int index) const;
  std::span<const Touch> Touches() const { return {m_touches.data(), m_touchCount}; }
  Vector3 Acceleration() const { return m_acceleration; }
  // Text typed this frame.
  const std::string& InputString() const { return m_inputString; }
  int ScreenWidth() const { return m_screenWidth; }
  int ScreenHeight() const { return m_screenHeight; }

  // Called by the engine after each frame.
  void EndFrame();

private:
  static bool Test(const std::bitset<kKeyCodeCount>& bits, KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < bits.size() && bits.test(index);
  }
  static bool Bit(unsigned mask, int button) { return button >= 0 && button < kMouseButtons && (mask >> button) & 1u; }
  Touch* FindTouch(int fingerId);

  std::bitset<kKeyCodeCount> m_held;
  std::bitset<kKeyCodeCount> m_down;
  std::bitset<kKeyCodeCount> m_up;
  std::array<std::uint8_t, kKeyCodeCount> m_repeats{};
  bool m_anyRepeat = false;
  Vector2 m_mousePosition;
  Vector2 m_mouseScroll;
  unsigned m_mouseHeld = 0;
  unsigned m_mouseDown = 0;
  unsigned m_mouseUp = 0;
  std::array<Touch, kMaxTouches> m_touches{};
  std::size_t m_touchCount = 0;
  Vector3 m_acceleration;
  std::string m_inputString;
  bool m_textInputWanted = false;
  int m_screenWidth = 1280;
  int m_screenHeight = 720;
};

}  // namespace coil
