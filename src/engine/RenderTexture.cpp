/*
 * Keeps a drawable texture's created state: Create resizes to the current size and applies the
 * result, and SetSize works only before Create or after Release.
 */
#include "engine/RenderTexture.h"

#include "engine/EngineLog.h"

namespace coil {
namespace {

constexpr int kDepths[] = {0, 16, 24};
constexpr int kDefaultDepth = 24;

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture("RenderTexture", width, height), m_depth(depth) {
  bool known = false;
  for (int d : kDepths) known = known || d == depth;
  if (!known) {
    EngineLog::Error("RenderTexture: depth " + std::to_string(depth) + " is not 0, 16 or 24; 24 is used");
    m_depth = kDefaultDepth;
  }
}

bool RenderTexture::Create() {
  if (m_created) return true;
  // The flag takes Resize's result, so a failure leaves the texture released and Create can be
  // called again.
  m_created = Resize(Width(), Height(), Format(), false);
  if (m_created) Apply();
  return m_created;
}

bool RenderTexture::SetSize(int width, int height) {
  if (m_created) {
    EngineLog::Error("RenderTexture.SetSize: release the texture before resizing it");
    return false;
  }
  return Resize(width, height, Format(), false);
}

}  // namespace coil
