#include "render/WindowInput.h"

namespace coil {

KeyCode WindowInput::MapKey(SDL_Keycode key) {
  // SDL gives printable keys their ASCII code, letters in lower case, as the
  // engine does; only the codes the engine names are passed on.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    // Works by offset, so F1 to F12 must be consecutive in both enumerations: F5 is 4 past F1 in
    // each.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
  }
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_MENU:
    case SDLK_APPLICATION: return KeyCode::Menu;
    case SDLK_AC_BACK: return KeyCode::Back;
    default: return KeyCode::None;
  }
}

// SDL numbers the middle button 2 and the right one 3, so its values cannot be passed through.
int WindowInput::MapMouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// SDL counts y downwards from the top, so it is flipped within the current screen height. At 2
// pixels per point and a height of 600, y = 10 gives 599 - 20 = 579.
Vector2 WindowInput::ToScreen(int x, int y, const Input& input) const {
  return {static_cast<float>(x) * m_pixelsPerPoint,
          static_cast<float>(input.ScreenHeight() - 1) - static_cast<float>(y) * m_pixelsPerPoint};
}

void WindowInput::BeginFrame(Input& input) {
  m_touchBegan = false;
  // Text input the system had on by itself (desktops) stays on; what a
  // focused field turned on (an on-screen keyboard) goes off with it.
  if (input.TextInputWanted() && SDL_IsTextInputActive() != SDL_TRUE) {
    SDL_StartTextInput();
    m_startedTextInput = true;
  } else if (!input.TextInputWanted() && m_startedTextInput) {
    SDL_StopTextInput();
    m_startedTextInput = false;
  }
  if (m_endPending) {
    m_endPending = false;
    input.EndTouch(0, m_pendingEnd);
  }
}

void WindowInput::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_QUIT:
      m_quit = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.type == SDL_KEYDOWN && event.key.repeat != 0) {
        input.RepeatKey(MapKey(event.key.keysym.sym));
      } else {
        input.SetKey(MapKey(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      }
      break;
    case SDL_TEXTINPUT:
      input.AddInputString(event.text.text);
      break;
    case SDL_MOUSEMOTION: {
      const Vector2 position = ToScreen(event.motion.x, event.motion.y, input);
      input.SetMousePosition(position);
      if (m_touching) input.MoveTouch(0, position);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const Vector2 position = ToScreen(event.button.x, event.button.y, input);
      input.SetMousePosition(position);
      input.SetMouseButton(MapMouseButton(event.button.button), down);
      if (event.button.button != SDL_BUTTON_LEFT) break;
      if (down) {
        m_endPending = false;
        m_touching = true;
        m_touchBegan = true;
        input.BeginTouch(0, position);
      } else if (m_touching) {
        m_touching = false;
        if (m_touchBegan) {
          // A click inside one frame: the touch ends next frame, after this
          // one has seen it begin.
          input.MoveTouch(0, position);
          m_endPending = true;
          m_pendingEnd = position;
        } else {
          input.EndTouch(0, position);
        }
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.SetMouseScroll(input.MouseScroll() + Vector2{static_cast<float>(event.wheel.x) * sign,
                                                         static_cast<float>(event.wheel.y) * sign});
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        input.SetScreenSize(static_cast<int>(static_cast<float>(event.window.data1) * m_pixelsPerPoint),
                            static_cast<int>(static_cast<float>(event.window.data2) * m_pixelsPerPoint));
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ReleaseAll(input);
      }
      break;
    default:
      break;
  }
}

void WindowInput::ReleaseAll(Input& input) {
  for (int code = 1; code < kKeyCodeCount; ++code) {
    if (input.GetKey(static_cast<KeyCode>(code))) input.SetKey(static_cast<KeyCode>(code), false);
  }
  for (int button = 0; button < Input::kMouseButtons; ++button) input.SetMouseButton(button, false);
  // A touch whose end is owed has not ended for the engine yet, so it is cancelled too. Clearing
  // m_endPending keeps BeginFrame from ending it again.
  if (m_touching || m_endPending) input.CancelTouch(0);
  m_touching = false;
  m_endPending = false;
}

}  // namespace coil
