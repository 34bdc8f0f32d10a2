#include "platform/WavEncoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace coil {
namespace {

SF_INFO Checked(std::span<const std::int16_t> samples, int channels, int frequency, const char* what) {
  if (channels < 1 || channels > WavEncoder::kMaxChannels) {
    throw std::invalid_argument(std::string(what) + ": " + std::to_string(channels) + " channels, not 1.." +
                                std::to_string(WavEncoder::kMaxChannels));
  }
  if (frequency < WavEncoder::kMinFrequency || frequency > WavEncoder::kMaxFrequency) {
    throw std::invalid_argument(std::string(what) + ": the frequency " + std::to_string(frequency) + " is outside " +
                                std::to_string(WavEncoder::kMinFrequency) + ".." +
                                std::to_string(WavEncoder::kMaxFrequency));
  }
  if (samples.size() > WavEncoder::kMaxSamples) {
    throw std::invalid_argument(std::string(what) + ": " + std::to_string(samples.size()) + " samples, more than " +
                                std::to_string(WavEncoder::kMaxSamples));
  }
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    throw std::invalid_argument(std::string(what) + ": " + std::to_string(samples.size()) +
                                " samples are not whole frames of " + std::to_string(channels) + " channels");
  }
  SF_INFO info{};
  info.samplerate = frequency;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  return info;
}

void WriteAll(SNDFILE* file, std::span<const std::int16_t> samples, const std::string& target, const char* what) {
  const auto written = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  const std::string error = sf_strerror(file);
  sf_close(file);
  if (written != static_cast<sf_count_t>(samples.size())) {
    throw std::runtime_error(std::string(what) + ": cannot write " + target + ": " + error);
  }
}

// A growable memory file for libsndfile's virtual I/O.
struct MemoryFile {
  std::vector<std::uint8_t> bytes;
  sf_count_t position = 0;

  static sf_count_t Length(void* self) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes.size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    auto* file = static_cast<MemoryFile*>(self);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->position : Length(self);
    file->position = std::max<sf_count_t>(0, base + offset);
    return file->position;
  }
  static sf_count_t Read(void* out, sf_count_t count, void* self) {
    auto* file = static_cast<MemoryFile*>(self);
    const sf_count_t available = std::max<sf_count_t>(0, Length(self) - file->position);
    const sf_count_t taken = std::min(count, available);
    if (taken > 0) std::memcpy(out, file->bytes.data() + file->position, static_cast<std::size_t>(taken));
    file->position += taken;
    return taken;
  }
  static sf_count_t Write(const void* in, sf_count_t count, void* self) {
    auto* file = static_cast<MemoryFile*>(self);
    const auto end = static_cast<std::size_t>(file->position + count);
    if (end > file->bytes.size()) file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->position, in, static_cast<std::size_t>(count));
    file->position += count;
    return count;
  }
  static sf_count_t Tell(void* self) { return static_cast<MemoryFile*>(self)->position; }
};

}  // namespace

std::vector<std::uint8_t> WavEncoder::Encode(std::span<const std::int16_t> samples, int channels, int frequency) {
  constexpr const char* kWhat = "WavEncoder.Encode";
  SF_INFO info = Checked(samples, channels, frequency, kWhat);
  MemoryFile memory;
  memory.bytes.reserve(samples.size() * sizeof(std::int16_t) + 64);
  SF_VIRTUAL_IO io{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write, &MemoryFile::Tell};
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  if (file == nullptr) throw std::runtime_error(std::string(kWhat) + ": " + sf_strerror(nullptr));
  WriteAll(file, samples, "the WAV data", kWhat);
  return std::move(memory.bytes);
}

void WavEncoder::Save(const std::string& path, std::span<const std::int16_t> samples, int channels, int frequency) {
  constexpr const char* kWhat = "WavEncoder.Save";
  SF_INFO info = Checked(samples, channels, frequency, kWhat);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) throw std::runtime_error(std::string(kWhat) + ": cannot write '" + path + "': " + sf_strerror(nullptr));
  WriteAll(file, samples, "'" + path + "'", kWhat);
}

}  // namespace coil
