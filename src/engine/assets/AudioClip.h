#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace coil {

// An audio clip as an asset: its length and the encoded file, either as a
// path (clips among the built-in resources) or as bytes (clips inside a
// resource package). The engine's audio layer decodes it (engine/audio/).
struct AudioFormat {
  int frequency = 0;  // samples per second, 0 when unknown
  int channels = 0;   // 0 when unknown
};

class AudioClip : public Asset {
public:
  using Format = AudioFormat;

  AudioClip(std::string name, float lengthSeconds, std::string filePath, std::vector<std::uint8_t> bytes,
            Format format = {})
      : Asset(std::move(name)),
        m_length(lengthSeconds),
        m_filePath(std::move(filePath)),
        m_bytes(std::move(bytes)),
        m_format(format) {}

  float Length() const { return m_length; }
  // Set by the audio output once it has decoded a clip whose file did not
  // tell its length (OGG without a "length" setting).
  void SetLength(float seconds) { m_length = seconds; }
  int Frequency() const { return m_format.frequency; }
  int Channels() const { return m_format.channels; }
  // Empty for a clip held as bytes.
  const std::string& FilePath() const { return m_filePath; }
  // Empty for a clip held as a path.
  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
  float m_length;
  std::string m_filePath;
  std::vector<std::uint8_t> m_bytes;
  Format m_format;
};

}  // namespace coil
