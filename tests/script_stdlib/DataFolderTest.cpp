/*
 * Checks that DataFolder keeps script file access inside one directory. The fixture builds a real
 * tree on disk with symbolic links leading both out of the folder and within it, then calls the
 * operations on it. A forbidden path must give std::invalid_argument with a telling reason, which
 * Refusal turns into text, while a permitted path that cannot be read gives std::runtime_error.
 * Some tests also look at the disk directly, to show that nothing outside was touched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "script/stdlib/DataFolder.h"
#include "support/TempFolder.h"

namespace coil::test {
namespace {

using ::testing::HasSubstr;
using Stdlib::DataFolder;

// A data folder beside a folder outside it, with symbolic links from the one
// to the other.
class DataFolderTest : public ::testing::Test {
protected:
  // Both members are constructed before this body runs, so folder is handed its path before the
  // directories below are created.
  DataFolderTest() {
    std::filesystem::create_directories(temp / "data/inner");
    temp.Write("outside/secret.txt", "secret");
    temp.Write("data/inner/kept.txt", "kept");
    std::filesystem::create_directory_symlink(temp / "outside", temp / "data/out");
    std::filesystem::create_symlink(temp / "outside/secret.txt", temp / "data/secret-link.txt");
    // The target is not created, so this link points at nothing. Writing through it would create
    // the file outside.
    std::filesystem::create_symlink(temp / "outside/new.txt", temp / "data/dangling.txt");
    std::filesystem::create_directory_symlink(temp / "data/inner", temp / "data/inner-link");
  }

  // Other exception types pass through and fail the test. The fallback text contains none of the
  // expected reasons.
  std::string Refusal(const std::function<void()>& call) {
    try {
      call();
    } catch (const std::invalid_argument& error) {
      return error.what();
    }
    return "not refused";
  }

  // Declared before folder, whose initializer reads it.
  TempFolder temp;
  DataFolder folder{temp / "data"};
};

TEST_F(DataFolderTest, PathsThatLeaveTheFolderAreRefusedForEveryOperation) {
  // Backslashes count as separators and drive letters as absolute on every platform. ".." is
  // judged by where it leads: "inner/../.." climbs one level above the folder.
  const struct {
    const char* path;
    const char* reason;
  } cases[] = {
      {"../outside/secret.txt", "leaves the data folder ('..')"},
      {"inner/../../outside/secret.txt", "leaves the data folder ('..')"},
      {"inner\\..\\..\\x", "leaves the data folder ('..')"},
      {"/etc/passwd", "is absolute"},
      {"\\\\server\\share", "is absolute"},
      {"C:/Windows", "is absolute"},
      {"out/secret.txt", "through a symbolic link"},
      {"out", "through a symbolic link"},
      {"secret-link.txt", "through a symbolic link"},
      {"dangling.txt", "symbolic link to nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_THAT(Refusal([&] { folder.ReadAllText(c.path); }), HasSubstr(c.reason));
    EXPECT_THAT(Refusal([&] { folder.WriteAllText(c.path, "x"); }), HasSubstr(c.reason));
    EXPECT_THAT(Refusal([&] { folder.DeleteFile(c.path); }), HasSubstr(c.reason));
    EXPECT_THAT(Refusal([&] { folder.GetEntries(c.path); }), HasSubstr(c.reason));
    // The source is a valid file inside the folder, so the refusal must come from the destination.
    EXPECT_THAT(Refusal([&] { folder.CopyFile("inner/kept.txt", c.path, true); }), HasSubstr(c.reason));
  }
  EXPECT_EQ(TempFolder::Read(temp / "outside/secret.txt"), "secret");
  // A write that followed the dangling link would have made this file.
  EXPECT_FALSE(std::filesystem::exists(temp / "outside/new.txt"));
}

TEST_F(DataFolderTest, LinksThatStayInsideAndPlainPathsWork) {
  // A link is judged by its target, and this one stays within the folder.
  EXPECT_EQ(folder.ReadAllText("inner-link/kept.txt"), "kept");
  EXPECT_EQ(folder.ReadAllText("./inner//kept.txt"), "kept");
  // Neither a nor a/b exists yet, so the write has to create them.
  folder.WriteAllText("a/b/c.txt", "deep");
  EXPECT_EQ(TempFolder::Read(temp / "data/a/b/c.txt"), "deep");
}

TEST_F(DataFolderTest, RecursiveDeleteRemovesLinksButNotWhatTheyPointAt) {
  // A delete that descended through this link would remove the secret file.
  std::filesystem::create_directory_symlink(temp / "outside", temp / "data/inner/escape");
  folder.DeleteDirectory("inner", true);
  EXPECT_FALSE(std::filesystem::exists(temp / "data/inner"));
  EXPECT_EQ(TempFolder::Read(temp / "outside/secret.txt"), "secret");
  // The empty path and "." both name the root, which may not be deleted even recursively.
  EXPECT_THAT(Refusal([&] { folder.DeleteDirectory("", true); }), HasSubstr("is the data folder itself"));
  EXPECT_THAT(Refusal([&] { folder.DeleteDirectory(".", true); }), HasSubstr("is the data folder itself"));
}

TEST_F(DataFolderTest, OverlongAndOverdeepPathsAreRefused) {
  EXPECT_THAT(Refusal([&] { folder.FileExists(std::string(DataFolder::kMaxPathLength + 1, 'a')); }),
              HasSubstr("is longer than"));
  std::string deep;
  // The <= makes the path one level deeper than the limit.
  for (std::size_t i = 0; i <= DataFolder::kMaxPathDepth; ++i) deep += "d/";
  EXPECT_THAT(Refusal([&] { folder.CreateDirectory(deep); }), HasSubstr("is deeper than"));
  // The explicit length keeps the NUL and the b, since construction from a plain literal would
  // stop at "a".
  EXPECT_THAT(Refusal([&] { folder.FileExists(std::string("a\0b", 3)); }), HasSubstr("NUL"));
}

TEST_F(DataFolderTest, MissingFilesFailWithThePathAndTheReason) {
  // std::invalid_argument is not a std::runtime_error, so a refusal would not be caught here.
  try {
    folder.ReadAllBytes("inner/none.txt");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr("File.ReadAllBytes: 'inner/none.txt' cannot be read"));
  }
  // Asking about a missing file is not an error, and the name is still filled in.
  const Stdlib::FileSystemEntry entry = folder.Entry("inner/none.txt");
  EXPECT_FALSE(entry.exists);
  EXPECT_EQ(entry.name, "none.txt");
}

}  // namespace
}  // namespace coil::test
