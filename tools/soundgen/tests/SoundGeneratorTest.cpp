/*
 * Runs the generator into a temporary folder and decodes the files again with libsndfile, to check
 * that the output is repeatable and keeps the catalogue's rate, length and level. A second test
 * covers the exit statuses of the command line.
 */
#include "SoundGenerator.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <sstream>
#include <string>
#include <vector>

#include "SoundCatalogue.h"
#include "support/TempFolder.h"

namespace coil {
namespace {

int Generate(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  return SoundGenerator::Run(arguments, out, err);
}

// Fills info from the file's header; the caller passes it zeroed, as libsndfile expects for
// reading. A file that cannot be opened gives an empty vector.
std::vector<short> Decode(const std::filesystem::path& path, SF_INFO& info) {
  SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
  if (file == nullptr) return {};
  std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
  sf_read_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  return samples;
}

// The committed sounds are only worth keeping if writing them again gives the same sounds.
TEST(SoundGenerator, TwoRunsWriteTheSameSoundsAtTheirLengths) {
  const test::TempFolder folder;
  ASSERT_EQ(Generate({(folder / "first").string()}), SoundGenerator::kSuccess);
  ASSERT_EQ(Generate({(folder / "second").string()}), SoundGenerator::kSuccess);
  EXPECT_EQ(test::TempFolder::Read(folder / "first/Audio/README.md"), SoundGenerator::Readme());
  for (const SoundPiece& piece : SoundCatalogue()) {
    SF_INFO first{}, second{};
    const auto a = Decode(folder / "first" / piece.path, first);
    const auto b = Decode(folder / "second" / piece.path, second);
    // Without this check, two files that both failed to decode would compare as equal.
    ASSERT_FALSE(a.empty()) << piece.path;
    EXPECT_EQ(a, b) << piece.path;
    EXPECT_EQ(first.samplerate, kSoundRate);
    EXPECT_EQ(first.channels, 1);
    EXPECT_EQ(static_cast<std::size_t>(first.frames), piece.samples.size()) << piece.path;
    if (piece.path.ends_with(".wav")) {
      EXPECT_EQ(test::TempFolder::Read(folder / "first" / piece.path),
                test::TempFolder::Read(folder / "second" / piece.path))
          << piece.path;
    }
    // Samples beyond 1 would not fit the 16-bit range. ASSERT stops at the first one instead of
    // reporting thousands.
    for (const float sample : piece.samples) ASSERT_LE(std::abs(sample), 1.0f) << piece.path << " clips";
  }
}

TEST(SoundGenerator, BadUsageExitsWithTwo) {
  EXPECT_EQ(Generate({}), SoundGenerator::kBadUsage);
  EXPECT_EQ(Generate({"a", "b"}), SoundGenerator::kBadUsage);
  // The dash is rejected before any folder is created, so this case leaves nothing on disk.
  EXPECT_EQ(Generate({"--loud"}), SoundGenerator::kBadUsage);
  EXPECT_EQ(Generate({"--help"}), SoundGenerator::kSuccess);
}

}  // namespace
}  // namespace coil
