#pragma once

#include <SDL.h>

#include "engine/Input.h"
#include "engine/KeyCode.h"

namespace coil {

// Turns a window's SDL events into the engine's input: keys and typed text,
// the mouse (its left button also as the touch of finger 0), the wheel and
// the screen size; and notes a request to quit. Positions become screen
// pixels with the origin at the bottom left.
class WindowInput {
public:
  // SDL's key code as the engine's; KeyCode::None for keys it has no name for.
  static KeyCode MapKey(SDL_Keycode key);
  // Mouse buttons as the engine counts them (0 left, 1 right, 2 middle); -1 for others.
  static int MapMouseButton(Uint8 button);

  // Call once per frame before the frame's events. Ends a touch whose press
  // and release fell into the previous frame, so that frame still saw it begin.
  void BeginFrame(Input& input);
  void Handle(const SDL_Event& event, Input& input);

  // Window points to pixels, for displays where the two differ.
  void SetPixelsPerPoint(float scale) { m_pixelsPerPoint = scale > 0.0f ? scale : 1.0f; }
  bool QuitRequested() const { return m_quit; }
  void ClearQuitRequest() { m_quit = false; }

private:
  Vector2 ToScreen(int x, int y, const Input& input) const;
  // Lets go of every held key and button, as when the window loses focus.
  void ReleaseAll(Input& input);

  float m_pixelsPerPoint = 1.0f;
  bool m_quit = false;
  bool m_touching = false;
  bool m_touchBegan = false;
  bool m_endPending = false;
  bool m_startedTextInput = false;
  Vector2 m_pendingEnd;
};

}  // namespace coil
