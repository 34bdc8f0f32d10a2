/*
 * Opens an SDL window with a renderer and drives the engine from it. Run repeats two steps until a
 * quit is requested: PumpEvents passes SDL's queue to the window input, which feeds the engine,
 * then the engine runs one frame. The pixel scale and screen size are refreshed before the events
 * are read, and again when the window changes size. The minimised flag links the two steps: it
 * pauses the engine and slows the loop.
 */
#include "render/SdlWindowHost.h"

#include <stdexcept>

#include "engine/Application.h"
#include "engine/Engine.h"

namespace coil {

SdlWindowHost::SdlWindowHost(WindowSettings settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("SdlWindowHost: cannot start SDL's video: ") + SDL_GetError());
  }
  m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              settings.width > 0 ? settings.width : 1280, settings.height > 0 ? settings.height : 720,
                              SDL_WINDOW_RESIZABLE);
  if (m_window != nullptr) {
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (settings.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, flags);
    // This second attempt leaves out vsync too, whatever the settings ask.
    if (m_sdlRenderer == nullptr) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (m_sdlRenderer == nullptr) {
    // Copied before the clean-up, whose SDL calls may replace the message. The destructor does not
    // run when a constructor throws, so the window and the subsystem are released here.
    const std::string error = SDL_GetError();
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("SdlWindowHost: cannot open a window with a renderer: " + error);
  }
  m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, true, std::move(settings.render));
}

SdlWindowHost::~SdlWindowHost() {
  // Goes first because it uses the SDL renderer without owning it.
  m_renderer.reset();
  SDL_DestroyRenderer(m_sdlRenderer);
  SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowHost::UpdatePixelScale(Engine& engine) {
  int points = 0, pixels = 0, height = 0;
  SDL_GetWindowSize(m_window, &points, nullptr);
  SDL_GetRendererOutputSize(m_sdlRenderer, &pixels, &height);
  // 2560 pixels across 1280 points give 2. A zero size keeps the previous scale.
  if (points > 0 && pixels > 0) m_input.SetPixelsPerPoint(static_cast<float>(pixels) / static_cast<float>(points));
  engine.GetInput().SetScreenSize(pixels, height);
}

void SdlWindowHost::ApplySleepTimeout() {
  // The desktop knows only "never" and "as the system likes".
  const bool neverSleep = Application::Instance().ScreenSleepTimeout() == SleepTimeout::NeverSleep;
  // SDL is called only when the wish changes, not every frame.
  if (neverSleep == m_screenSaverDisabled) return;
  m_screenSaverDisabled = neverSleep;
  if (neverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

bool SdlWindowHost::PumpEvents(Engine& engine) {
  Input& input = engine.GetInput();
  UpdatePixelScale(engine);
  m_input.BeginFrame(input);
  ApplySleepTimeout();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_WINDOWEVENT && event.window.windowID != SDL_GetWindowID(m_window)) continue;
    m_input.Handle(event, input);
    if (event.type != SDL_WINDOWEVENT) continue;
    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
      m_minimised = true;
      engine.SetApplicationPaused(true);
    } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && m_minimised) {
      m_minimised = false;
      engine.SetApplicationPaused(false);
    } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      UpdatePixelScale(engine);
    }
  }
  return !m_input.QuitRequested();
}

void SdlWindowHost::Run(Engine& engine) {
  engine.SetRenderer(m_renderer.get());
  while (PumpEvents(engine)) {
    engine.RunFrameRealTime();
    // A minimised window is not shown, so vsync no longer paces the loop.
    if (m_minimised) SDL_Delay(16);
  }
  engine.SetRenderer(nullptr);
}

}  // namespace coil
