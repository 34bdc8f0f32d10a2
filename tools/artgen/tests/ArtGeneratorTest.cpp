/*
 * Runs the generator in-process and checks that its files are repeatable and that a wrong command
 * line is told apart from a request for help.
 */
#include "ArtGenerator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ArtCatalogue.h"
#include "support/TempFolder.h"

namespace coil {
namespace {

// Drops both message streams; the tests look at the exit status and the files only.
int Generate(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  return ArtGenerator::Run(arguments, out, err);
}

// The committed pictures are only worth keeping in the repository if drawing
// them again gives the same files.
TEST(ArtGenerator, TwoRunsWriteTheSameBytes) {
  const test::TempFolder folder;
  ASSERT_EQ(Generate({(folder / "first").string()}), ArtGenerator::kSuccess);
  ASSERT_EQ(Generate({(folder / "second").string()}), ArtGenerator::kSuccess);
  // The README is listed by hand because the loop below adds only the catalogue's pictures.
  std::vector<std::string> files{"README.md"};
  for (const ArtPiece& piece : ArtCatalogue()) files.push_back(piece.path);
  for (const std::string& file : files) {
    const std::string first = test::TempFolder::Read(folder / "first" / file);
    // Two empty files would compare equal, so an empty one stops the test first.
    ASSERT_FALSE(first.empty()) << file;
    EXPECT_EQ(first, test::TempFolder::Read(folder / "second" / file)) << file;
  }
}

TEST(ArtGenerator, BadUsageExitsWithTwo) {
  EXPECT_EQ(Generate({}), ArtGenerator::kBadUsage);
  EXPECT_EQ(Generate({"a", "b"}), ArtGenerator::kBadUsage);
  EXPECT_EQ(Generate({"--colour"}), ArtGenerator::kBadUsage);
  EXPECT_EQ(Generate({"--help"}), ArtGenerator::kSuccess);
}

}  // namespace
}  // namespace coil
