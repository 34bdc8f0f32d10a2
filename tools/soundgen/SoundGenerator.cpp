/*
 * Encodes the catalogue's sounds with libsndfile and writes a Markdown table describing them. Run
 * checks the arguments, then creates the folder, encodes and reports piece by piece, and writes
 * the README last. The first failure ends the run and leaves the files already written in place.
 * Readme builds its table from the same catalogue, so lengths and names match the sounds.
 */
#include "SoundGenerator.h"

#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "SoundCatalogue.h"

namespace coil {
namespace {

constexpr const char* kUsage =
    "usage: coil-soundgen FOLDER\n"
    "Writes the demo game's sounds below FOLDER (Audio/*.wav, Audio/*.ogg) and its README.md.\n";
// Vorbis quality 0 .. 1: the music stays small.
constexpr double kVorbisQuality = 0.2;

bool EndsWith(const std::string& text, const std::string& ending) {
  // The size check comes first because the subtraction is unsigned and would wrap for a text
  // shorter than the ending.
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool Write(const SoundPiece& piece, const std::filesystem::path& path, std::string& error) {
  SF_INFO info{};
  info.samplerate = kSoundRate;
  info.channels = 1;
  const bool ogg = EndsWith(piece.path, ".ogg");
  info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    // With no handle to ask, a null argument makes libsndfile report why the last open failed.
    error = sf_strerror(nullptr);
    return false;
  }
  if (ogg) {
    double quality = kVorbisQuality;
    // The encoder takes its quality only before the first samples are written.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  }
  const auto count = static_cast<sf_count_t>(piece.samples.size());
  // The sound is mono, so the number of items equals the number of frames; a smaller result means
  // that writing failed.
  const bool written = sf_write_float(file, piece.samples.data(), count) == count;
  // The message has to be fetched before sf_close, which frees the handle.
  if (!written) error = sf_strerror(file);
  sf_close(file);
  return written;
}

}  // namespace

std::string SoundGenerator::Readme() {
  std::string text =
      "# Demo game sounds\n\n"
      "The demo game's sounds, synthesised from code by `coil-soundgen` (tools/soundgen/). Do not\n"
      "edit them by hand: change the generator and write them again, from the repository root:\n\n"
      "    build/tools/soundgen/coil-soundgen games/demo/Resources\n\n"
      "This file is written by the same run. Nothing random goes in: the WAV files come out the\n"
      "same byte for byte, the OGG files decode to the same samples. Everything is mono at 22050 Hz;\n"
      "the scripts load a sound by its name without the extension (`Audio/eat`). Loops are cut so\n"
      "that their end runs into their beginning.\n\n"
      "| file | seconds | loops | meaning |\n|---|---|---|---|\n";
  for (const SoundPiece& piece : SoundCatalogue()) {
    char seconds[32];
    // The cast avoids integer division: the item sound's 5292 samples give 0.24.
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(piece.samples.size()) / kSoundRate);
    text += "| `" + piece.path + "` | " + seconds + " | " + (piece.loops ? "yes" : "no") + " | " + piece.meaning +
            " |\n";
  }
  return text;
}

int SoundGenerator::Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    out << kUsage;
    return kSuccess;
  }
  // A leading dash is taken as an unknown option, so a mistyped flag does not become a folder
  // name.
  if (arguments.size() != 1 || arguments[0].starts_with("-")) {
    err << kUsage;
    return kBadUsage;
  }
  const std::filesystem::path folder(arguments[0]);
  for (const SoundPiece& piece : SoundCatalogue()) {
    const std::filesystem::path path = folder / piece.path;
    std::error_code ignored;
    // The error can be dropped here because a missing folder makes the open in Write fail, and
    // that is reported with the path.
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::string error;
    if (!Write(piece, path, error)) {
      err << "coil-soundgen: cannot write " << path.string() << ": " << error << "\n";
      return kFailure;
    }
    out << "wrote " << path.string() << "\n";
  }
  const std::filesystem::path readme = folder / "Audio" / "README.md";
  // Binary mode keeps the line ends as \n on every platform.
  std::ofstream file(readme, std::ios::binary);
  file << Readme();
  // A failed open or write only sets the stream's state, so this one check after flushing covers
  // both.
  if (!file.flush()) {
    err << "coil-soundgen: cannot write " << readme.string() << "\n";
    return kFailure;
  }
  return kSuccess;
}

}  // namespace coil
