#pragma once

namespace coil {

// Work outside the scene that the engine drives once per rendered frame, on
// the main thread, just before the Update pass: the web transfers advance
// there, so that what components and tasks read in the same frame is fresh.
// The engine holds services weakly (Engine::AddFrameService): a service that
// is gone is dropped at the next frame.
class FrameService {
public:
  virtual ~FrameService() = default;
  virtual void OnFrame() = 0;
};

}  // namespace coil
