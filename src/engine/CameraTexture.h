#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace coil {

// A texture fed by a device camera. The desktop has no camera: a still image
// set with SetStillImage stands in for one, as the only device, and playing
// copies it into the texture (resized to it). Without a still image there is
// no device and Play fails (logged). The still image is process-wide; main
// thread only.
class CameraTexture : public Texture {
public:
  // The name of the desktop's one device.
  static constexpr const char* kStillImageDevice = "Still image";

  explicit CameraTexture(std::string deviceName = {}, int width = 16, int height = 16);

  // The devices there are: the still image's, when one is set.
  static std::vector<std::string> Devices();
  // Null removes the device (textures playing it stop).
  static void SetStillImage(std::shared_ptr<Texture> image);

  const std::string& DeviceName() const { return m_deviceName; }
  // Takes effect at the next Play; "" is the first device.
  void SetDeviceName(std::string name) { m_deviceName = std::move(name); }
  // False (logged) when the device does not exist.
  bool Play();
  void Pause() { m_playing = false; }
  void Stop() { m_playing = false; }
  bool IsPlaying() const;
  // Whether the last Play (or still image change) brought new pixels that no
  // reader has seen; reading it clears it.
  bool TakeUpdate();

private:
  bool Copy();

  std::string m_deviceName;
  bool m_playing = false;
  bool m_updated = false;
  std::uint64_t m_imageGeneration = 0;
};

}  // namespace coil
