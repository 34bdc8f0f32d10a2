/*
 * Gives Lua the static classes Screen and Input, together with the KeyCode and TouchPhase enums
 * and the Touch record they need. Scripts poll these: getters read the state at the moment of the
 * call, and nothing is stored on this side. Most go through CurrentInput to the current engine's
 * Input, while the sleep timeout and the location service come from singletons. BindInput is the
 * way in and runs the three binders in turn.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "bind/Bind.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/LocationService.h"
#include "engine/lua/CurrentEngine.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {
namespace {

// Script-facing classes with static members only; their C++ types are tags.
struct ScreenClass {};
struct InputClass {};

// Looks the engine up again on each call, so the lambdas below capture nothing and follow a change
// of the current engine. An engine has to be current when a script reads a value, not when the
// bindings are made.
Input& CurrentInput() { return CurrentEngine().GetInput(); }

// Lets the mouse position reach scripts as a three-part vector: (640, 360) becomes (640, 360, 0).
Vector3 ToVector3(Vector2 v) { return Vector3(v.x, v.y, 0.0f); }

void BindScreen(Script::Binder& b) {
  // Width and height have getters alone, while sleepTimeout can also be written and belongs to the
  // Application, not to Input. Its special SleepTimeout values travel through the same int as the
  // seconds do.
  b.Class<ScreenClass>("Screen", "The size of the screen.")
      .StaticProperty(
          "width", [] { return CurrentInput().ScreenWidth(); }, "Width in pixels.")
      .StaticProperty(
          "height", [] { return CurrentInput().ScreenHeight(); }, "Height in pixels.")
      .StaticProperty(
          "sleepTimeout", [] { return Application::Instance().ScreenSleepTimeout(); },
          [](int seconds) { Application::Instance().SetScreenSleepTimeout(seconds); },
          "Seconds without input before the screen may dim, or SleepTimeout.NeverSleep or SystemSetting.");
}

void BindKeyCode(Script::Binder& b) {
  // The builder is kept in a variable because the loops after the long chain add more values to
  // the same enum.
  auto keys = b.Enum<KeyCode>("KeyCode", "Keyboard keys; printable ones carry their ASCII code.");
  // Android's back button has two possible codes here, Escape and Back, depending on the host. A
  // script that must react to it on every host has to check both.
  keys.Value("None", KeyCode::None, "No key.")
      .Value("Backspace", KeyCode::Backspace, "Backspace.")
      .Value("Tab", KeyCode::Tab, "Tab.")
      .Value("Return", KeyCode::Return, "Return.")
      .Value("Escape", KeyCode::Escape, "Escape; Android's back button arrives as this key.")
      .Value("Space", KeyCode::Space, "Space bar.")
      .Value("Quote", KeyCode::Quote, "'.")
      .Value("Comma", KeyCode::Comma, ",.")
      .Value("Minus", KeyCode::Minus, "-.")
      .Value("Period", KeyCode::Period, "..")
      .Value("Slash", KeyCode::Slash, "/.")
      .Value("Semicolon", KeyCode::Semicolon, ";.")
      .Value("Equals", KeyCode::Equals, "=.")
      .Value("LeftBracket", KeyCode::LeftBracket, "[.")
      .Value("Backslash", KeyCode::Backslash, "Backslash.")
      .Value("RightBracket", KeyCode::RightBracket, "].")
      .Value("BackQuote", KeyCode::BackQuote, "`.")
      .Value("Delete", KeyCode::Delete, "Delete.")
      .Value("UpArrow", KeyCode::UpArrow, "Up arrow.")
      .Value("DownArrow", KeyCode::DownArrow, "Down arrow.")
      .Value("RightArrow", KeyCode::RightArrow, "Right arrow.")
      .Value("LeftArrow", KeyCode::LeftArrow, "Left arrow.")
      .Value("Insert", KeyCode::Insert, "Insert.")
      .Value("Home", KeyCode::Home, "Home.")
      .Value("End", KeyCode::End, "End.")
      .Value("PageUp", KeyCode::PageUp, "Page up.")
      .Value("PageDown", KeyCode::PageDown, "Page down.")
      .Value("RightShift", KeyCode::RightShift, "Right shift.")
      .Value("LeftShift", KeyCode::LeftShift, "Left shift.")
      .Value("RightControl", KeyCode::RightControl, "Right control.")
      .Value("LeftControl", KeyCode::LeftControl, "Left control.")
      .Value("RightAlt", KeyCode::RightAlt, "Right alt.")
      .Value("LeftAlt", KeyCode::LeftAlt, "Left alt.")
      .Value("Menu", KeyCode::Menu, "Menu.")
      .Value("Back", KeyCode::Back, "Android's back button, for hosts that tell it from Escape.");
  // The runs of consecutive codes: digits, letters and function keys.
  for (int i = 0; i <= 9; ++i) {
    // The sum is made on ints and cast back to the enum: for i = 7 it is the code of Alpha0 plus
    // 7, registered as "Alpha7". This holds only while the ten digit codes stay consecutive in
    // KeyCode.
    keys.Value("Alpha" + std::to_string(i), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i),
               "The digit key " + std::to_string(i) + ".");
  }
  // The offset is counted from KeyCode::A, so the loop does not depend on whether the codes are
  // those of capital or small letters; the script names are the capitals.
  for (char c = 'A'; c <= 'Z'; ++c) {
    // For 'C' the offset is 2, which gives the code of A plus 2. The description starts from a
    // std::string on purpose: adding a char to a plain literal would move the pointer instead of
    // appending the letter.
    keys.Value(std::string(1, c), static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A')),
               std::string("The letter key ") + c + ".");
  }
  // The count starts at 1 to match the key names, hence the minus 1 in the code: F1 gets offset 0
  // and F12 offset 11. Function keys past F12 get no name in scripts.
  for (int i = 1; i <= 12; ++i) {
    keys.Value("F" + std::to_string(i), static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i - 1),
               "Function key " + std::to_string(i) + ".");
  }
}

void BindTouchesAndInput(Script::Binder& b) {
  // A touch can finish in two ways, Ended or Canceled. A script that tracks a finger has to handle
  // both, or it will go on holding one the system has dropped.
  b.Enum<TouchPhase>("TouchPhase", "What a finger did this frame.")
      .Value("Began", TouchPhase::Began, "It touched the screen.")
      .Value("Moved", TouchPhase::Moved, "It moved.")
      .Value("Stationary", TouchPhase::Stationary, "It rests.")
      .Value("Ended", TouchPhase::Ended, "It left the screen.")
      .Value("Canceled", TouchPhase::Canceled, "The system stopped tracking it.");
  // The fingerId is what identifies a finger; the index passed to GetTouch is merely a place in
  // the current list of touches.
  b.Value<Touch>("Touch", "One finger on the screen.")
      .Field("fingerId", &Touch::fingerId, "The finger's id.")
      .Field("phase", &Touch::phase, "What it did this frame (TouchPhase).")
      .Field("position", &Touch::position, "Screen pixels from the bottom left.")
      .Field("deltaPosition", &Touch::deltaPosition, "Movement since the previous frame.");

  // GetKeyDown and GetKeyPresses differ for a held key: if it repeats twice within a frame,
  // GetKeyPresses gives 2 while GetKeyDown is false, since the key went down earlier. GetTouch
  // counts from 0, against Lua's habit, so a loop runs from 0 to touchCount - 1; an index outside
  // that range gives a default touch and no error, so a wrong bound goes unnoticed.
  b.Class<InputClass>("Input", "Keys, mouse, touches and the accelerometer as of this frame.")
      .StaticProperty(
          "location", [] { return &LocationService::Instance(); }, "The location service.")
      .Static(
          "GetKey", [](KeyCode key) { return CurrentInput().GetKey(key); }, "Whether the key is held.",
          Script::Params{"key"})
      .Static(
          "GetKeyDown", [](KeyCode key) { return CurrentInput().GetKeyDown(key); },
          "Whether the key went down this frame.", Script::Params{"key"})
      .Static(
          "GetKeyUp", [](KeyCode key) { return CurrentInput().GetKeyUp(key); }, "Whether the key went up this frame.",
          Script::Params{"key"})
      .Static(
          "GetKeyPresses", [](KeyCode key) { return CurrentInput().KeyPresses(key); },
          "Times the key went down or repeated (held) this frame.", Script::Params{"key"})
      .StaticProperty(
          "anyKey", [] { return CurrentInput().AnyKey(); }, "Whether any key or mouse button is held.")
      .StaticProperty(
          "anyKeyDown", [] { return CurrentInput().AnyKeyDown(); },
          "Whether any key or mouse button went down this frame.")
      .StaticProperty(
          "mousePosition", [] { return ToVector3(CurrentInput().MousePosition()); },
          "The mouse in screen pixels from the bottom left (z 0).")
      .StaticProperty(
          "mouseScrollDelta", [] { return CurrentInput().MouseScroll(); }, "The wheel's scroll this frame.")
      .Static(
          "GetMouseButton", [](int button) { return CurrentInput().GetMouseButton(button); },
          "Whether the button (0 left, 1 right, 2 middle) is held.", Script::Params{"button"})
      .Static(
          "GetMouseButtonDown", [](int button) { return CurrentInput().GetMouseButtonDown(button); },
          "Whether the button went down this frame.", Script::Params{"button"})
      .Static(
          "GetMouseButtonUp", [](int button) { return CurrentInput().GetMouseButtonUp(button); },
          "Whether the button went up this frame.", Script::Params{"button"})
      .StaticProperty(
          "touchCount", [] { return CurrentInput().TouchCount(); }, "Fingers on the screen.")
      .Static(
          "GetTouch", [](int index) { return CurrentInput().GetTouch(index); },
          "The touch at a 0-based index (a default touch outside 0 .. touchCount - 1).", Script::Params{"index"})
      .StaticProperty(
          "touches",
          [] {
            // Copies the touches into a vector that owns its elements, so the result does not lean
            // on the input's own storage. Each read of the property builds a new one; a loop
            // should read it once into a local.
            const auto touches = CurrentInput().Touches();
            return std::vector<Touch>(touches.begin(), touches.end());
          },
          "Every touch, as a table.")
      .StaticProperty(
          "acceleration", [] { return CurrentInput().Acceleration(); }, "The device's acceleration in g.")
      .StaticProperty(
          "inputString", [] { return CurrentInput().InputString(); }, "Text typed this frame.");
}

}  // namespace

// In this order KeyCode, TouchPhase and Touch are registered before the Input class whose
// functions take or return them.
void BindInput(Script::Binder& b) {
  BindScreen(b);
  BindKeyCode(b);
  BindTouchesAndInput(b);
}

}  // namespace coil::Lua
