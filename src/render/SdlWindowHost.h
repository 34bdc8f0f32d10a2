#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "render/RenderSettings.h"
#include "render/SdlRenderer.h"
#include "render/WindowInput.h"

namespace coil {

class Engine;

struct WindowSettings {
  std::string title = "Coil";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  RenderSettings render;
};

// A resizable desktop window with an SDL renderer (hardware accelerated when
// available, else SDL's software renderer) and the loop around it: each
// frame pumps the window's events into the engine's input, then runs the
// engine's frame, which draws and presents through Renderer().
//
//   SdlWindowHost host;
//   host.Run(engine);   // until the window is closed
//
// Minimising the window pauses the application (OnApplicationPause), restoring
// resumes it. Main thread only.
class SdlWindowHost {
public:
  // Throws std::runtime_error when SDL cannot open the window.
  explicit SdlWindowHost(WindowSettings settings = {});
  ~SdlWindowHost();
  SdlWindowHost(const SdlWindowHost&) = delete;
  SdlWindowHost& operator=(const SdlWindowHost&) = delete;

  SdlRenderer& Renderer() { return *m_renderer; }
  SDL_Window* Window() const { return m_window; }
  WindowInput& Events() { return m_input; }

  // Feeds the pending events to the engine's input; false once the window
  // was asked to close.
  bool PumpEvents(Engine& engine);
  // Sets this host's renderer on the engine and runs frames in real time
  // until the window is closed; the engine's renderer is unset afterwards.
  void Run(Engine& engine);
  bool QuitRequested() const { return m_input.QuitRequested(); }

private:
  void UpdatePixelScale(Engine& engine);
  // Keeps the screen saver off while scripts ask the screen never to sleep.
  void ApplySleepTimeout();

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> m_renderer;
  WindowInput m_input;
  bool m_minimised = false;
  bool m_screenSaverDisabled = false;
};

}  // namespace coil
