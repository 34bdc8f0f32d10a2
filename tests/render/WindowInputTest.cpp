#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "render/SdlWindowHost.h"
#include "render/WindowInput.h"

namespace coil::test {
namespace {

TEST(WindowInputKeys, MapsSdlKeysToEngineKeys) {
  // Letters, digits and function keys are probed at both ends of their ranges, with F13 just past
  // the end. Both Enter keys give Return, while keys without a counterpart give None.
  const std::pair<SDL_Keycode, KeyCode> cases[] = {
      {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},      {SDLK_BACKQUOTE, KeyCode::BackQuote}, {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_SPACE, KeyCode::Space},
      {SDLK_F1, KeyCode::F1},         {SDLK_F12, KeyCode::F12},       {SDLK_UP, KeyCode::UpArrow},
      {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RCTRL, KeyCode::RightControl},
      {SDLK_AC_BACK, KeyCode::Back},  {SDLK_DELETE, KeyCode::Delete}, {SDLK_PAGEDOWN, KeyCode::PageDown},
      {SDLK_EXCLAIM, KeyCode::None},  {SDLK_KP_1, KeyCode::None},     {SDLK_F13, KeyCode::None},
  };
  for (auto [sdl, expected] : cases) EXPECT_EQ(WindowInput::MapKey(sdl), expected) << SDL_GetKeyName(sdl);
}

class WindowInputTest : public ::testing::Test {
protected:
  // The height is needed to turn SDL's rows, which count from the top, into positions from the
  // bottom.
  WindowInputTest() { input.SetScreenSize(200, 100); }

  void Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    events.Handle(event, input);
  }
  void Button(Uint8 button, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    events.Handle(event, input);
  }
  void Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    events.Handle(event, input);
  }
  void Window(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    event.window.data1 = data1;
    event.window.data2 = data2;
    events.Handle(event, input);
  }
  // The engine ages input after each frame; the host starts each frame.
  void NextFrame() {
    input.EndFrame();
    events.BeginFrame(input);
  }
  TouchPhase Phase() const { return input.GetTouch(0).phase; }

  Input input;
  WindowInput events;
};

TEST_F(WindowInputTest, KeysGoDownAndUp) {
  Key(SDLK_BACKQUOTE, true);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::BackQuote));
  EXPECT_TRUE(input.GetKey(KeyCode::BackQuote));
  NextFrame();
  Key(SDLK_BACKQUOTE, true);  // key repeat
  // The key was still held, so another press from SDL is not a new one and must not report down
  // again.
  EXPECT_FALSE(input.GetKeyDown(KeyCode::BackQuote));
  Key(SDLK_BACKQUOTE, false);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::BackQuote));
  EXPECT_FALSE(input.GetKey(KeyCode::BackQuote));
}

// The system's repeats of a held key count as presses, with no new edge.
TEST_F(WindowInputTest, KeyRepeatsArePressesOfTheHeldKey) {
  Key(SDLK_BACKSPACE, true);
  NextFrame();
  Key(SDLK_BACKSPACE, true, true);
  Key(SDLK_BACKSPACE, true, true);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Backspace));
  EXPECT_EQ(input.KeyPresses(KeyCode::Backspace), 2);
  NextFrame();
  EXPECT_EQ(input.KeyPresses(KeyCode::Backspace), 0);
  Key(SDLK_BACKSPACE, false);
  EXPECT_FALSE(input.GetKey(KeyCode::Backspace));
}

TEST_F(WindowInputTest, MouseIsAlsoTouchZeroThroughItsPhases) {
  Button(SDL_BUTTON_LEFT, true, 20, 10);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // With a height of 100 the last row is 99, so row 10 becomes 99 - 10 = 89.
  EXPECT_EQ(input.MousePosition(), (Vector2{20, 89}));  // y from the bottom
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(Phase(), TouchPhase::Began);
  NextFrame();
  // The button is still down but nothing moved in this frame, so the touch goes on as stationary.
  EXPECT_EQ(Phase(), TouchPhase::Stationary);
  Motion(25, 10);
  EXPECT_EQ(Phase(), TouchPhase::Moved);
  // The step is measured from the last position: 25 - 20 = 5 across and none up or down.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{5, 0}));
  NextFrame();
  EXPECT_EQ(Phase(), TouchPhase::Stationary);
  Button(SDL_BUTTON_LEFT, false, 25, 10);
  EXPECT_EQ(Phase(), TouchPhase::Ended);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  NextFrame();
  // An ended touch stays readable for the frame in which it ended and is dropped with the next.
  EXPECT_EQ(input.TouchCount(), 0);
  Motion(30, 30);
  EXPECT_EQ(input.TouchCount(), 0) << "moving without a button touches nothing";
  EXPECT_EQ(input.MousePosition(), (Vector2{30, 69}));
}

// A press and release can arrive between two frames. The end is held back for one frame so that
// code which looks once per frame sees both phases.
TEST_F(WindowInputTest, ClickWithinOneFrameBeginsThenEndsNextFrame) {
  Button(SDL_BUTTON_LEFT, true, 5, 5);
  Button(SDL_BUTTON_LEFT, false, 5, 5);
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(Phase(), TouchPhase::Began);
  NextFrame();
  EXPECT_EQ(Phase(), TouchPhase::Ended);
  NextFrame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(WindowInputTest, OtherButtonsDoNotTouch) {
  Button(SDL_BUTTON_RIGHT, true, 5, 5);
  Button(SDL_BUTTON_MIDDLE, true, 5, 5);
  // SDL numbers the left, middle and right buttons 1, 2 and 3, while Input counts from 0. Passed
  // on unchanged, these two presses would set 2 and 3, and the check of button 1 would fail.
  EXPECT_TRUE(input.GetMouseButton(1));
  EXPECT_TRUE(input.GetMouseButton(2));
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(WindowInputTest, WheelTextResizeAndQuit) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  events.Handle(wheel, input);
  // Wheel steps within one frame add up, so two events of 1 are read as 2.
  events.Handle(wheel, input);
  EXPECT_EQ(input.MouseScroll(), (Vector2{0, 2}));

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds text in a fixed array; the bounded copy cannot overrun it and ends it with a
  // zero. The accented letter takes two bytes in UTF-8 and must come through whole.
  SDL_strlcpy(text.text.text, "hé", sizeof text.text.text);
  events.Handle(text, input);
  EXPECT_EQ(input.InputString(), "hé");

  Window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360);
  EXPECT_EQ(input.ScreenWidth(), 640);
  EXPECT_EQ(input.ScreenHeight(), 360);

  EXPECT_FALSE(events.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  events.Handle(quit, input);
  EXPECT_TRUE(events.QuitRequested());
}

TEST_F(WindowInputTest, LosingFocusLetsGoOfEverything) {
  Key(SDLK_w, true);
  Button(SDL_BUTTON_LEFT, true, 5, 5);
  // Ageing the input first means the key and button are merely held when focus goes, not freshly
  // pressed.
  NextFrame();
  // Releases that happen while another window has the focus may not reach this one, so everything
  // held has to be let go now or it would stick.
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(input.GetMouseButton(0));
  // Cancelled rather than ended, so that code waiting for the end of a touch does not take this
  // for a finished tap.
  EXPECT_EQ(Phase(), TouchPhase::Canceled);
  Button(SDL_BUTTON_LEFT, false, 5, 5);  // the release after focus returns
  NextFrame();
  EXPECT_EQ(input.TouchCount(), 0);
}

// SDL's dummy video driver gives a window without a display.
class WindowHostTest : public ::testing::Test {
protected:
  // SDL reads this hint when its video part starts, so it must be set before a test makes its
  // host. It holds for the whole process, which is why the destructor takes it back.
  WindowHostTest() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }
  ~WindowHostTest() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr); }
};

TEST_F(WindowHostTest, RunsFramesUntilAskedToQuit) {
  Engine engine;
  WindowSettings settings;
  settings.width = 320;
  settings.height = 240;
  SdlWindowHost host(settings);

  // The overlay is drawn once per frame, so counting its calls counts the frames.
  struct Counter : IOverlay {
    int frames = 0;
    void DrawOverlay(OverlayCanvas& canvas) override {
      canvas.FillRect({0, 0, 10, 10}, Color::Red());
      // Quit after three frames, through the event queue as a closed window would.
      if (++frames == 3) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    }
  } counter;
  engine.AddOverlay(counter);
  host.Run(engine);
  // The quit pushed during the third frame has to be noticed before a fourth one is drawn.
  EXPECT_EQ(counter.frames, 3);
  EXPECT_TRUE(host.QuitRequested());
  // Run must leave no renderer behind in the engine, because the renderer belongs to the host,
  // which is destroyed first.
  EXPECT_EQ(engine.Renderer(), nullptr);
  EXPECT_EQ(engine.GetInput().ScreenWidth(), 320);
  EXPECT_EQ(engine.GetInput().ScreenHeight(), 240);
  // The counter is a local that dies before the engine, so it is taken off while both exist.
  engine.RemoveOverlay(counter);
}

// Without a hardware renderer the window draws with the rasteriser into a
// frame of its own, which Present copies to the window, at the window's size.
TEST_F(WindowHostTest, SoftwareWindowShowsTheRasterisedFrame) {
  Engine engine;
  WindowSettings settings;
  settings.width = 64;
  settings.height = 48;
  SdlWindowHost host(settings);
  // Makes sure the window really draws with the rasteriser; otherwise the pixels below would prove
  // nothing about that path.
  ASSERT_NE(host.Renderer().Raster(), nullptr);
  struct Corner : IOverlay {
    void DrawOverlay(OverlayCanvas& canvas) override { canvas.FillRect({0, 0, 10, 10}, Color::Red()); }
  } corner;
  engine.AddOverlay(corner);
  engine.SetRenderer(&host.Renderer());
  // Reads one pixel back through SDL, with rows counted from the top. The pitch of 4 is one ARGB
  // pixel in bytes.
  const auto shown = [&](int x, int y) {
    Uint32 pixel = 0;
    const SDL_Rect at{x, y, 1, 1};
    SDL_RenderReadPixels(host.Renderer().Native(), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
  };
  engine.RunFrame(1.0 / 60);
  // Overlay rows count from the bottom, so in a window 48 high the 10 pixel square fills rows 38
  // to 47 from the top.
  EXPECT_EQ(shown(2, 45), 0xFFFF0000u);  // the overlay's bottom left corner
  EXPECT_EQ(shown(20, 20), 0xFF000000u);

  SDL_SetWindowSize(host.Window(), 80, 60);
  // The engine and renderer learn of the new size by handling the event, so the queue is pumped
  // before the next frame.
  host.PumpEvents(engine);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(host.Renderer().OutputSize().x, 80.0f);
  // In 60 rows the square has moved down to rows 50 to 59.
  EXPECT_EQ(shown(2, 57), 0xFFFF0000u);
  // The host and its renderer are destroyed before the engine, which must not keep a pointer to
  // them.
  engine.SetRenderer(nullptr);
  engine.RemoveOverlay(corner);
}

TEST_F(WindowHostTest, MinimisingPausesTheApplication) {
  Engine engine;
  SdlWindowHost host;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  // The event goes through the host's queue, so it names the host's own window.
  event.window.windowID = SDL_GetWindowID(host.Window());
  event.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&event);
  // Minimising is no request to quit, so pumping reports that the program goes on.
  EXPECT_TRUE(host.PumpEvents(engine));
  EXPECT_TRUE(engine.ApplicationPaused());
  // SDL copied the event when it was pushed, so the same one can be changed and sent again.
  event.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&event);
  host.PumpEvents(engine);
  EXPECT_FALSE(engine.ApplicationPaused());
}

}  // namespace
}  // namespace coil::test
