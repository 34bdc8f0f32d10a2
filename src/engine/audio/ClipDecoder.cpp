/*
 * Turns an encoded clip into 16-bit samples in the requested format. Decode opens the clip's bytes
 * through MemoryFile, or else its path, checks size and length limits, and reads all frames at
 * once. A clip already in the right format is returned as read; others pass through an SDL stream,
 * padded with silence and then cut to length. Each failure fills error and returns null, after
 * closing whatever was open.
 */
#include "engine/audio/ClipDecoder.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

#include "engine/assets/AudioClip.h"

namespace coil {
namespace {

// libsndfile's virtual I/O over a clip's bytes.
struct MemoryFile {
  // A view, not a copy: the clip's bytes must stay in place until the file is closed.
  std::span<const std::uint8_t> bytes;
  sf_count_t position = 0;

  static MemoryFile& Of(void* user) { return *static_cast<MemoryFile*>(user); }
  static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).bytes.size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    MemoryFile& file = Of(user);
    const sf_count_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? Length(user) : 0;
    // Clamping keeps the position inside the bytes, so Read cannot start outside them. In 100
    // bytes, -10 from the end gives 90, and +50 from there stops at 100.
    file.position = std::clamp<sf_count_t>(base + offset, 0, Length(user));
    return file.position;
  }
  static sf_count_t Read(void* out, sf_count_t count, void* user) {
    MemoryFile& file = Of(user);
    // Near the end this is less than count, and the short result tells libsndfile that the data is
    // over.
    const sf_count_t available = std::max<sf_count_t>(0, std::min(count, Length(user) - file.position));
    std::memcpy(out, file.bytes.data() + file.position, static_cast<std::size_t>(available));
    file.position += available;
    return available;
  }
  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t Tell(void* user) { return Of(user).position; }
};

// Filled by position, so the order must match the struct's: length, seek, read, write, tell.
SF_VIRTUAL_IO g_memoryIo = {&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write,
                            &MemoryFile::Tell};

constexpr std::size_t kResamplerTailFrames = 4096;

std::string SizeLimit() {
  return "the encoded clip is larger than " + std::to_string(ClipDecoder::kMaxEncodedBytes) + " bytes";
}

}  // namespace

std::shared_ptr<PcmBuffer> ClipDecoder::Decode(const AudioClip& clip, int rate, int channels, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = nullptr;
  MemoryFile memory;
  if (!clip.Bytes().empty()) {
    if (clip.Bytes().size() > kMaxEncodedBytes) {
      error = SizeLimit();
      return nullptr;
    }
    // Bytes win over a path when a clip has both. The memory object is used by the open file, so
    // it has to live until sf_close.
    memory.bytes = clip.Bytes();
    file = sf_open_virtual(&g_memoryIo, SFM_READ, &info, &memory);
  } else if (!clip.FilePath().empty()) {
    std::error_code ignored;
    const auto size = std::filesystem::file_size(clip.FilePath(), ignored);
    // On failure file_size returns the largest value, so without the error test a missing file
    // would be reported as too large. Here sf_open fails instead and supplies the reason.
    if (!ignored && size > kMaxEncodedBytes) {
      error = SizeLimit();
      return nullptr;
    }
    file = sf_open(clip.FilePath().c_str(), SFM_READ, &info);
  } else {
    error = "the clip has neither bytes nor a file";
    return nullptr;
  }
  if (file == nullptr) {
    // With no handle to ask, libsndfile gives the error of the last failed open.
    error = std::string("cannot decode: ") + sf_strerror(nullptr);
    return nullptr;
  }
  // Checked before the buffer is sized from these numbers. At 44100 Hz the limit of 600 s is
  // 26460000 frames.
  if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 ||
      static_cast<double>(info.frames) > kMaxSeconds * info.samplerate) {
    sf_close(file);
    error = "the clip has " + std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) +
            " Hz and " + std::to_string(info.frames) + " frames; at most 8 channels and " +
            std::to_string(static_cast<int>(kMaxSeconds)) + " s are played";
    return nullptr;
  }
  std::vector<std::int16_t> source(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  const sf_count_t read = sf_readf_short(file, source.data(), info.frames);
  sf_close(file);
  // The header may promise more frames than could be read; the rest of the buffer is dropped, and
  // a negative count is taken as none.
  source.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * static_cast<std::size_t>(info.channels));

  auto pcm = std::make_shared<PcmBuffer>();
  pcm->channels = channels;
  pcm->rate = rate;
  if (info.channels == channels && info.samplerate == rate) {
    pcm->samples = std::move(source);
    return pcm;
  }
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info.channels), info.samplerate,
                                               AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
  if (stream == nullptr) {
    error = std::string("cannot convert: ") + SDL_GetError();
    return nullptr;
  }
  // SDL's resampler keeps back the end of what it was given, even when
  // flushed: silence after the clip pushes the end through, and the output
  // is cut to the clip's own length.
  const std::size_t frames = source.size() / static_cast<std::size_t>(info.channels);
  // Taken from the length before padding and rounded to the nearest frame: 1000 frames from 48000
  // to 44100 Hz are 918.75, so 919.
  const auto expected = static_cast<std::size_t>(static_cast<double>(frames) * rate / info.samplerate + 0.5);
  source.resize(source.size() + kResamplerTailFrames * static_cast<std::size_t>(info.channels), 0);
  // SDL counts bytes, two for each sample.
  const bool put = SDL_AudioStreamPut(stream, source.data(), static_cast<int>(source.size() * 2)) == 0;
  if (!put || SDL_AudioStreamFlush(stream) != 0) {
    error = std::string("cannot convert: ") + SDL_GetError();
    SDL_FreeAudioStream(stream);
    return nullptr;
  }
  // The converter hands out what it holds in pieces; take them all.
  const double ratio = static_cast<double>(rate) * channels / (static_cast<double>(info.samplerate) * info.channels);
  pcm->samples.reserve(static_cast<std::size_t>(static_cast<double>(source.size()) * ratio) + 64);
  std::int16_t piece[4096];
  while (true) {
    const int got = SDL_AudioStreamGet(stream, piece, static_cast<int>(sizeof piece));
    // Zero means the stream is drained and a negative value is an error; both end the loop.
    if (got <= 0) break;
    pcm->samples.insert(pcm->samples.end(), piece, piece + static_cast<std::size_t>(got) / sizeof(std::int16_t));
  }
  SDL_FreeAudioStream(stream);
  // Cuts off the converted padding; the min keeps a shorter result from being extended with zeros.
  pcm->samples.resize(std::min(pcm->samples.size(), expected * static_cast<std::size_t>(channels)));
  // A result shorter than expected could end inside a frame, so the odd samples are removed.
  pcm->samples.resize(pcm->samples.size() - pcm->samples.size() % static_cast<std::size_t>(channels));
  return pcm;
}

}  // namespace coil
