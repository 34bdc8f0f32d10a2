#pragma once

#include <string>

#include "engine/Texture.h"

namespace coil {

// A texture that a back end draws into: a size, a depth-buffer precision in
// bits (0, 16 or 24) and whether it is created, that is ready to be drawn
// into. Create clears it to transparent black; its size changes only while it
// is released.
class RenderTexture : public Texture {
public:
  // Depths other than 0, 16 and 24 are taken as 24 (logged).
  RenderTexture(int width, int height, int depth = 0);

  int Depth() const { return m_depth; }
  bool IsCreated() const { return m_created; }
  // Clears the pixels and marks it created; true once created.
  bool Create();
  void Release() { m_created = false; }
  // A new size (pixels cleared); refused (false, logged) while created.
  bool SetSize(int width, int height);

private:
  int m_depth;
  bool m_created = false;
};

}  // namespace coil
