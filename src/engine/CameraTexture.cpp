/*
 * Plays a process-wide still image as if it were a camera. SetStillImage bumps a shared
 * generation; each texture remembers the one it copied last, and TakeUpdate copies again when they
 * differ, so a playing texture picks up a new image only when polled.
 */
#include "engine/CameraTexture.h"

#include "engine/EngineLog.h"

namespace coil {
namespace {

struct StillImage {
  std::shared_ptr<Texture> image;
  // Bumped on every change, so playing textures know to copy again.
  std::uint64_t generation = 1;
};

StillImage& Still() {
  static StillImage still;
  return still;
}

}  // namespace

CameraTexture::CameraTexture(std::string deviceName, int width, int height)
    : Texture("CameraTexture", width, height), m_deviceName(std::move(deviceName)) {}

std::vector<std::string> CameraTexture::Devices() {
  if (Still().image == nullptr) return {};
  return {kStillImageDevice};
}

void CameraTexture::SetStillImage(std::shared_ptr<Texture> image) {
  Still().image = std::move(image);
  ++Still().generation;
}

bool CameraTexture::Play() {
  // An empty device name accepts whichever image is set.
  if (Still().image == nullptr || (!m_deviceName.empty() && m_deviceName != kStillImageDevice)) {
    EngineLog::Error("CameraTexture.Play: no camera device \"" + m_deviceName + "\"");
    m_playing = false;
    return false;
  }
  m_playing = true;
  return Copy();
}

bool CameraTexture::IsPlaying() const { return m_playing && Still().image != nullptr; }

bool CameraTexture::TakeUpdate() {
  // Checking IsPlaying first ensures there is an image for Copy to dereference.
  if (IsPlaying() && m_imageGeneration != Still().generation) Copy();
  const bool updated = m_updated;
  m_updated = false;
  return updated;
}

bool CameraTexture::Copy() {
  const Texture& image = *Still().image;
  // Resizing is skipped when the size already matches; if it fails, the generation stays
  // unrecorded and a later TakeUpdate tries again.
  if ((Width() != image.Width() || Height() != image.Height()) &&
      !Resize(image.Width(), image.Height(), TextureFormat::RGBA32, false)) {
    return false;
  }
  SetAllPixels32(image.Pixels());
  Apply();
  m_imageGeneration = Still().generation;
  m_updated = true;
  return true;
}

}  // namespace coil
