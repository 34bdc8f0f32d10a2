/*
 * Drives ZipUtility's packing and extraction through real archives on disk and in memory, and
 * judges the results by reading back both the archives and the unpacked files. The fixture lays
 * out a small folder tree; a test packs it or builds an archive by hand, then extracts it into a
 * folder of its own choosing. Archives that ZipUtility itself would not write come from raw libzip
 * calls or from the ZipBytes helper, which can also patch or damage them. Callbacks store what
 * they are told in vectors, so one comparison covers the order of calls as well as their number.
 * The size limit is a setting reached through static functions, so it is put in place per case
 * rather than for the whole run.
 */
#include "res/ZipUtility.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>

#include "support/EngineLogCapture.h"
#include "support/ScopedSetting.h"
#include "support/TempFolder.h"
#include "support/ZipBytes.h"

namespace fs = std::filesystem;

namespace coil {
namespace {

struct ArchiveEntry {
  std::string name;
  std::time_t mtime;
  std::uint16_t compression;
  std::uint16_t encryption;
};

// Reads the directory with libzip directly, so the packing side is judged without relying on
// ZipUtility's own reader. An archive that cannot be opened gives an empty list, the same result
// as an archive with no entries.
std::vector<ArchiveEntry> ListArchive(const fs::path& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive) return {};
  std::vector<ArchiveEntry> entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    // The name is copied into a std::string here because stat.name points into memory owned by the
    // archive, which zip_discard frees.
    entries.push_back({stat.name, stat.mtime, stat.comp_method, stat.encryption_method});
  }
  // Closes without writing anything back, which suits an archive that was opened only to be read.
  zip_discard(archive);
  return entries;
}

std::vector<std::string> Names(const std::vector<ArchiveEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  return names;
}

// Writes an archive with exactly the given entry names (a trailing "/" makes a folder).
fs::path WriteRawArchive(const fs::path& path, const std::vector<std::string>& names) {
  int error = 0;
  // Truncation lets a test write to the same path again and again without entries of the previous
  // archive staying in it.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& name : names) {
    if (name.ends_with("/")) {
      zip_dir_add(archive, name.c_str(), 0);
    } else {
      // With a last argument of 0, zip_source_buffer neither copies nor frees the buffer, and
      // libzip reads it only in zip_close. The content is therefore static: a local of this block
      // would be gone by then. The size leaves out the terminating zero, so an entry holds the 7
      // bytes of "payload".
      static const char kContent[] = "payload";
      zip_source_t* source = zip_source_buffer(archive, kContent, sizeof kContent - 1, 0);
      zip_file_add(archive, name.c_str(), source, 0);
    }
  }
  // The archive reaches the disk here, so the path must not be used before this call.
  zip_close(archive);
  return path;
}

// Records every callback, and skips entries whose name is in skip.
struct RecordingUnzip : ZipUtility::UnzipCallback {
  std::vector<std::string> skip;
  std::vector<std::string> pre;
  std::vector<std::string> post;
  // One element per OnFinished call. Comparing with a one-element vector thus proves both the
  // result and that it was reported exactly once.
  std::vector<bool> finished;

  bool OnPreUnzip(const ZipEntry& entry) override {
    // Noted before the decision, so pre also holds the entries that are then skipped.
    pre.push_back(entry.Name);
    return std::find(skip.begin(), skip.end(), entry.Name) == skip.end();
  }
  void OnPostUnzip(const ZipEntry& entry) override { post.push_back(entry.Name); }
  void OnFinished(bool result) override { finished.push_back(result); }
};

// Gives each test a fresh tree under pack: two text files, one of them in a subfolder, and three
// files whose endings the packer is expected to leave out.
class ZipUtilityTest : public ::testing::Test {
protected:
  ZipUtilityTest() {
    folder.Write("pack/a.txt", "alpha");
    folder.Write("pack/b.meta", "meta");
    folder.Write("pack/e.DS_Store", "store");
    folder.Write("pack/f.manifest", "manifest");
    // Long and repetitive, so this entry has something to compress, and a cut-off extraction would
    // show in the comparison.
    folder.Write("pack/c/d.txt", std::string(5000, 'd'));
  }

  fs::path Pack() const { return folder / "pack"; }

  test::TempFolder folder;
  test::EngineLogCapture log;
};

TEST_F(ZipUtilityTest, FolderArchiveHoldsItsTreeWithoutSkippedNamesAllWithTheFixedDate) {
  ZipUtility::ZipLuaCallback callback;
  std::vector<std::string> posted;
  std::vector<bool> finished;
  callback.OnPostZipCB = [&](const ZipEntry& entry) { posted.push_back(entry.Name); };
  callback.OnFinishedCB = [&](bool result) { finished.push_back(result); };

  const auto archive = folder / "out.zip";
  ASSERT_TRUE(ZipUtility::ZipByLua({Pack().string()}, archive.string(), "", &callback));
  const auto entries = ListArchive(archive);
  // A folder's entry comes before what it holds, so an extractor working in archive order has the
  // folder ready for its files. The .meta, .DS_Store and .manifest files are absent.
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"pack/", "pack/a.txt", "pack/c/", "pack/c/d.txt"}));
  // std::tm counts years from 1900 and months from 0, so 117, 11 and 1 mean 1 December 2017, at
  // local midnight. The -1 leaves it to mktime to work out daylight saving; a fixed value could
  // shift the time by an hour in some zones.
  std::tm expected{};
  expected.tm_year = 117;
  expected.tm_mon = 11;
  expected.tm_mday = 1;
  expected.tm_isdst = -1;
  EXPECT_EQ(ZipUtility::EntryDate(), std::mktime(&expected));
  for (const auto& entry : entries) {
    EXPECT_EQ(entry.mtime, ZipUtility::EntryDate()) << entry.name;
    // Folder entries carry no data, so their compression method is of no interest.
    if (!entry.name.ends_with("/")) {
      EXPECT_EQ(entry.compression, ZIP_CM_DEFLATE) << entry.name;
    }
  }
  // The post calls run in another order than the entries: a folder is reported only after its
  // contents, so pack/c/ follows pack/c/d.txt and pack/ comes last.
  EXPECT_EQ(posted, (std::vector<std::string>{"pack/a.txt", "pack/c/d.txt", "pack/c/", "pack/"}));
  EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(ZipUtilityTest, RoundTripsWithAndWithoutPassword) {
  for (const std::string password : {"", "s3cret"}) {
    // The password is part of both the archive's and the output folder's name, so the second pass
    // cannot find files unpacked by the first.
    const auto archive = folder / ("round" + password + ".zip");
    ASSERT_TRUE(ZipUtility::Zip({Pack().string()}, archive.string(), password));
    for (const auto& entry : ListArchive(archive)) {
      if (entry.name.ends_with("/")) continue;
      // An empty password means no encryption at all rather than encryption with an empty key.
      EXPECT_EQ(entry.encryption, password.empty() ? ZIP_EM_NONE : ZIP_EM_AES_256) << entry.name;
    }
    const auto output = folder / ("unpacked" + password);
    RecordingUnzip callback;
    ASSERT_TRUE(ZipUtility::UnzipFile(archive.string(), output.string(), password, &callback));
    EXPECT_EQ(test::TempFolder::Read(output / "pack/a.txt"), "alpha");
    EXPECT_EQ(test::TempFolder::Read(output / "pack/c/d.txt"), std::string(5000, 'd'));
    EXPECT_FALSE(fs::exists(output / "pack/b.meta"));
    // On extraction only files get a post call; the entries pack/ and pack/c/ are not reported,
    // unlike when packing.
    EXPECT_EQ(callback.post, (std::vector<std::string>{"pack/a.txt", "pack/c/d.txt"}));
    EXPECT_EQ(callback.finished, std::vector<bool>{true});
  }
}

TEST_F(ZipUtilityTest, ProtectedArchiveNeedsItsPassword) {
  const auto archive = folder / "locked.zip";
  ASSERT_TRUE(ZipUtility::Zip({Pack().string()}, archive.string(), "right"));
  // Both passes extract to the same folder, so the file must still be missing after the second one
  // too.
  for (const std::string password : {"", "wrong"}) {
    RecordingUnzip callback;
    EXPECT_FALSE(ZipUtility::UnzipFile(archive.string(), (folder / "out").string(), password, &callback));
    EXPECT_EQ(callback.finished, std::vector<bool>{false}) << password;
    EXPECT_FALSE(fs::exists(folder / "out/pack/a.txt")) << password;
  }
  EXPECT_TRUE(log.HasErrorStartingWith("[ZipUtility.UnzipFile]: "));
}

TEST_F(ZipUtilityTest, SkippingAFolderLeavesOutEverythingUnderIt) {
  ZipUtility::ZipLuaCallback callback;
  // Refuses the folder's own entry and nothing else. The callback would accept pack/c/d.txt, so
  // its absence shows that refusing a folder drops the whole subtree.
  callback.OnPreZipCB = [](const ZipEntry& entry) { return entry.Name != "pack/c/"; };
  const auto archive = folder / "partial.zip";
  ASSERT_TRUE(ZipUtility::ZipByLua({Pack().string()}, archive.string(), "", &callback));
  EXPECT_EQ(Names(ListArchive(archive)), (std::vector<std::string>{"pack/", "pack/a.txt"}));
}

TEST_F(ZipUtilityTest, ArchiveWithEveryEntrySkippedIsStillWritten) {
  ZipUtility::ZipLuaCallback callback;
  callback.OnPreZipCB = [](const ZipEntry&) { return false; };
  const auto archive = folder / "empty.zip";
  ASSERT_TRUE(ZipUtility::ZipByLua({Pack().string()}, archive.string(), "", &callback));
  // Checked separately from the return value because libzip's zip_close leaves no file behind for
  // an archive without entries.
  ASSERT_TRUE(fs::exists(archive));
  RecordingUnzip unzip;
  // An archive with no entries counts as a successful extraction, with no callback for any entry.
  EXPECT_TRUE(ZipUtility::UnzipFile(archive.string(), (folder / "out").string(), "", &unzip));
  EXPECT_TRUE(unzip.pre.empty());
}

TEST_F(ZipUtilityTest, BadTopLevelPathsFailTheCall) {
  const auto manifest = folder.Write("x.manifest", "m");
  // The first path exists but has an ending that is passed over inside a folder; named directly,
  // it fails the call instead of being dropped silently. The second path does not exist.
  for (const auto& path : {manifest, folder / "missing"}) {
    ZipUtility::ZipLuaCallback callback;
    int finishedFalse = 0;
    // Encodes the number and the outcome of the calls in one integer: a single false gives 1, two
    // give 2, and a true adds 100. Only exactly one failure report therefore equals 1.
    callback.OnFinishedCB = [&](bool result) { finishedFalse += result ? 100 : 1; };
    EXPECT_FALSE(ZipUtility::ZipByLua({path.string()}, (folder / "bad.zip").string(), "", &callback)) << path;
    EXPECT_EQ(finishedFalse, 1) << path;
  }
  ZipUtility::ZipLuaCallback callback;
  int finishedFalse = 0;
  callback.OnFinishedCB = [&](bool result) { finishedFalse += result ? 100 : 1; };
  // The input is valid here, so the empty archive path alone must cause the failure.
  EXPECT_FALSE(ZipUtility::ZipByLua({Pack().string()}, "", "", &callback));
  EXPECT_EQ(finishedFalse, 1);
}

// A file given at the top level is named without a leading slash, so that
// the archive unpacks (a rooted name is an absolute path, which is refused).
TEST_F(ZipUtilityTest, TopLevelFileIsNamedPlainlyAndRoundTrips) {
  const auto file = folder.Write("single.txt", "one");
  const auto archive = folder / "single.zip";
  ASSERT_TRUE(ZipUtility::Zip({file.string()}, archive.string(), ""));
  EXPECT_EQ(Names(ListArchive(archive)), std::vector<std::string>{"single.txt"});

  RecordingUnzip callback;
  // The output folder does not exist yet; extraction has to create it.
  EXPECT_TRUE(ZipUtility::UnzipFile(archive.string(), (folder / "out").string(), "", &callback));
  EXPECT_EQ(callback.finished, std::vector<bool>{true});
  std::ifstream in(folder / "out" / "single.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "one");
}

TEST_F(ZipUtilityTest, EntriesThatWouldLeaveTheOutputFolderAreRefused) {
  const auto output = folder / "out";
  const auto outside = folder / "outside";
  fs::create_directories(output);
  fs::create_directories(outside);
  // Three links lie in wait inside the output folder: one to an existing folder outside, one to a
  // file that does not exist yet, and one to a folder that does not exist yet. Writing through any
  // of them would create something in outside, even though the entry name itself looks harmless.
  fs::create_directory_symlink(outside, output / "link");
  fs::create_symlink(outside / "victim.txt", output / "victim.txt");
  fs::create_symlink(outside / "newdir", output / "dangling");

  // Each inner list is one archive, and its last name is the entry that must be refused. For
  // example, inner/../../evil.txt starts in out/inner, climbs two levels and would land beside
  // out, in the test folder itself.
  const std::vector<std::vector<std::string>> hostile = {
      {"/etc-evil.txt"},
      {"../evil.txt"},
      {"inner/", "inner/../../evil.txt"},
      {"link/evil.txt"},
      {"link/deeper/"},
      {"victim.txt"},
      {"dangling/"},
      {"dangling/x.txt"},
  };
  for (const auto& names : hostile) {
    const auto archive = WriteRawArchive(folder / "hostile.zip", names);
    RecordingUnzip callback;
    EXPECT_FALSE(ZipUtility::UnzipFile(archive.string(), output.string(), "", &callback)) << names.back();
    EXPECT_EQ(callback.finished, std::vector<bool>{false}) << names.back();
    // Covers the link cases: a followed link would leave victim.txt, newdir or another item here.
    EXPECT_TRUE(fs::is_empty(outside)) << names.back();
    // Covers the names that climb with "..", which would end up next to the output folder.
    EXPECT_FALSE(fs::exists(folder / "evil.txt")) << names.back();
  }

  // Parent steps that stay inside are fine.
  const auto archive = WriteRawArchive(folder / "tame.zip", {"inner/", "inner/../tame.txt"});
  // The name inner/../tame.txt steps back only as far as the output folder, so the file ends up
  // directly in it.
  EXPECT_TRUE(ZipUtility::UnzipFile(archive.string(), output.string(), ""));
  EXPECT_EQ(test::TempFolder::Read(output / "tame.txt"), "payload");
}

// Parent folders are not made up for a file entry: they must have entries of their own, as in the
// archives that ZipUtility packs. Only the output folder itself is created unasked.
TEST_F(ZipUtilityTest, FileEntryWithoutItsFolderFails) {
  const auto archive = WriteRawArchive(folder / "nofolder.zip", {"missing/x.txt"});
  RecordingUnzip callback;
  EXPECT_FALSE(ZipUtility::UnzipFile(archive.string(), (folder / "out").string(), "", &callback));
  EXPECT_EQ(callback.finished, std::vector<bool>{false});
}

TEST_F(ZipUtilityTest, UnzipCallbackSkipsEntries) {
  const auto archive = folder / "all.zip";
  ASSERT_TRUE(ZipUtility::Zip({Pack().string()}, archive.string(), ""));
  ZipUtility::UnzipLuaCallback callback;
  std::vector<std::string> posted;
  // The prefix matches both the folder entry pack/c/ and the file entry pack/c/d.txt, so the
  // callback refuses each of them itself.
  callback.OnPreUnzipCB = [](const ZipEntry& entry) { return !entry.Name.starts_with("pack/c/"); };
  callback.OnPostUnzipCB = [&](const ZipEntry& entry) { posted.push_back(entry.Name); };
  const auto output = folder / "out";
  ASSERT_TRUE(ZipUtility::UnzipFileByLua(archive.string(), output.string(), "", &callback));
  EXPECT_EQ(posted, std::vector<std::string>{"pack/a.txt"});
  EXPECT_TRUE(fs::exists(output / "pack/a.txt"));
  EXPECT_FALSE(fs::exists(output / "pack/c"));
}

TEST_F(ZipUtilityTest, BytesAndStreamFormsExtractLikeTheFileForm) {
  const auto archive = folder / "mem.zip";
  ASSERT_TRUE(ZipUtility::Zip({Pack().string()}, archive.string(), "pw"));
  const std::string bytes = test::TempFolder::Read(archive);
  // A view into bytes, which must stay alive and unchanged while the span is in use.
  const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());

  // Each form gets its own output folder, so neither can pass on files the other has written.
  ASSERT_TRUE(ZipUtility::UnzipFile(span, (folder / "from-bytes").string(), "pw"));
  EXPECT_EQ(test::TempFolder::Read(folder / "from-bytes/pack/c/d.txt"), std::string(5000, 'd'));

  std::istringstream stream(bytes);
  ASSERT_TRUE(ZipUtility::UnzipFile(&stream, (folder / "from-stream").string(), "pw"));
  EXPECT_EQ(test::TempFolder::Read(folder / "from-stream/pack/a.txt"), "alpha");
}

// Every file below the folder, temporary ones included, by relative name.
std::vector<std::string> FilesBelow(const fs::path& root) {
  std::vector<std::string> names;
  // Throws if the folder does not exist, so call it only after an extraction that has created it.
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    if (item.is_regular_file()) names.push_back(item.path().lexically_relative(root).string());
  }
  // Directory iteration has no defined order; sorting makes the result comparable with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// Bytes that deflate hardly at all, so that damage to an entry's data is met part way through it.
std::string Noise(std::size_t size) {
  std::string bytes(size, '\0');
  // A fixed start gives the same bytes on every run, and a shorter result is a prefix of a longer
  // one.
  std::uint32_t state = 12345;
  for (char& byte : bytes) {
    // The unsigned product wraps modulo 2^32 by definition. The first step gives state 87628868,
    // whose top eight bits are 5, so the first byte is 5. The top bits are taken because the low
    // bits of such a generator repeat after short periods.
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Only a view: the string must outlive the span and must not be resized while it is in use.
std::span<const std::uint8_t> ArchiveBytes(const std::string& archive) {
  return {reinterpret_cast<const std::uint8_t*>(archive.data()), archive.size()};
}

constexpr std::uint32_t kKiB = 1024;
constexpr std::uint32_t kMiB = 1024 * kKiB;

TEST_F(ZipUtilityTest, ASizeLimitOnceSetStopsTheExtractionAtTheEntryThatPassesIt) {
  const std::string first(100 * kKiB, 'a');
  const test::ZipBytes::Files files = {
      {"first.txt", first}, {"big.txt", std::string(2 * kMiB, '\0')}, {"last.txt", "z"}};
  const std::string archive = test::ZipBytes::Make(files);
  ASSERT_LT(archive.size(), 100 * kKiB) << "a small archive that inflates to megabytes";

  // No limit is the default, and the archive unpacks in full under it, so the failures below come
  // from the limit and not from the archive.
  ASSERT_EQ(ZipUtility::MaxUnzipSize(), ZipUtility::kNoSizeLimit);
  ASSERT_TRUE(ZipUtility::UnzipFile(ArchiveBytes(archive), (folder / "unlimited").string(), ""));
  EXPECT_EQ(FilesBelow(folder / "unlimited"), (std::vector<std::string>{"big.txt", "first.txt", "last.txt"}));

  // With first.txt at 102400 bytes and big.txt at 2097152, each case passes the limit differently.
  // Under 1048576, the recorded size alone is too much. With 1000 recorded, the sum of 103400
  // looks fine, so only counting the bytes really produced can stop it. Under 2148352, big.txt
  // fits alone, but both together make 2199552.
  const struct {
    const char* what;
    std::uint64_t limit;
    // When empty, the size recorded in the archive stays as it was written.
    std::optional<std::uint32_t> recorded;
  } cases[] = {
      {"the entry records more than the limit", 1 * kMiB, {}},
      {"the entry holds more than it records", 1 * kMiB, 1000},
      {"each entry fits, together they do not", 2 * kMiB + 50 * kKiB, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::ScopedSetting<std::uint64_t> limit(&ZipUtility::MaxUnzipSize, &ZipUtility::SetMaxUnzipSize,
                                                   c.limit);
    // Patched as a copy, so the false size of one case does not carry over to the next.
    std::string bomb = archive;
    if (c.recorded) test::ZipBytes::SetRecordedSize(bomb, "big.txt", *c.recorded);
    const auto output = folder / "limited";
    // Clears what the previous case left, since first.txt is extracted in each of them.
    fs::remove_all(output);
    test::EngineLogCapture captured;
    RecordingUnzip callback;
    EXPECT_FALSE(ZipUtility::UnzipFile(ArchiveBytes(bomb), output.string(), "", &callback));
    EXPECT_EQ(callback.finished, std::vector<bool>{false});
    // Entries finished before the limit is hit keep their post call and their file; big.txt gets
    // neither, and last.txt is not reached.
    EXPECT_EQ(callback.post, std::vector<std::string>{"first.txt"});
    EXPECT_TRUE(captured.HasErrorStartingWith("[ZipUtility.UnzipFile]: \"big.txt\" would take the extraction past "
                                              "its limit of " + std::to_string(c.limit) + " bytes"));
    EXPECT_EQ(FilesBelow(output), std::vector<std::string>{"first.txt"}) << "no part of big.txt, nothing after it";
    EXPECT_EQ(test::TempFolder::Read(output / "first.txt"), first);
  }
}

TEST_F(ZipUtilityTest, FilesAreReplacedOnlyWhenCompleteAndAFailedEntryLeavesNothingBehind) {
  const auto output = folder / "out";
  folder.Write("out/keep.txt", "old");
  // Builds the archive, damages the data of the entry named by corrupt unless that is null, and
  // extracts it over whatever the output folder already holds.
  const auto unzip = [&](const test::ZipBytes::Files& files, const char* corrupt) {
    std::string archive = test::ZipBytes::Make(files);
    if (corrupt != nullptr) test::ZipBytes::CorruptData(archive, corrupt);
    return ZipUtility::UnzipFile(ArchiveBytes(archive), output.string(), "");
  };

  // The sound entry comes first, so its file must remain: a later failure does not undo the
  // entries already completed.
  EXPECT_FALSE(unzip({{"a.txt", "alpha"}, {"keep.txt", Noise(256 * kKiB)}}, "keep.txt"));
  EXPECT_TRUE(log.HasErrorStartingWith("[ZipUtility.UnzipFile]: cannot read the entry \"keep.txt\""));
  // Compared whole, so that a failure does not print a quarter megabyte.
  EXPECT_TRUE(test::TempFolder::Read(output / "keep.txt") == "old") << "not truncated, not partly replaced";
  EXPECT_EQ(test::TempFolder::Read(output / "a.txt"), "alpha");
  // Here no older file exists, so a partly written one would show up as an additional name in the
  // listing.
  EXPECT_FALSE(unzip({{"fresh.txt", Noise(256 * kKiB)}}, "fresh.txt"));
  EXPECT_EQ(FilesBelow(output), (std::vector<std::string>{"a.txt", "keep.txt"})) << "no partial, no temporary file";

  const std::string replacement = Noise(64 * kKiB);
  // The same target as in the failed attempt, now with sound data: the old content must give way
  // completely.
  EXPECT_TRUE(unzip({{"keep.txt", replacement}}, nullptr));
  EXPECT_TRUE(test::TempFolder::Read(output / "keep.txt") == replacement);
  EXPECT_EQ(FilesBelow(output), (std::vector<std::string>{"a.txt", "keep.txt"}));
}

// An entry that claims a cipher libzip does not know fails alone, cleanly,
// with or without a password (opening one would leak inside libzip).
TEST_F(ZipUtilityTest, AnEntryEncipheredWithAnUnknownMethodFails) {
  // The sound entry precedes the altered one, so the error has to name b.txt in particular.
  std::string archive = test::ZipBytes::Make({{"a.txt", "alpha"}, {"b.txt", "beta"}});
  test::ZipBytes::SetFlags(archive, "b.txt", 0x0041);
  for (const char* password : {"", "secret"}) {
    SCOPED_TRACE(password);
    const auto output = folder / (std::string("out") + password);
    EXPECT_FALSE(ZipUtility::UnzipFile(ArchiveBytes(archive), output.string(), password));
    EXPECT_TRUE(log.HasErrorStartingWith("[ZipUtility.UnzipFile]: cannot read the entry \"b.txt\""));
    EXPECT_FALSE(fs::exists(output / "b.txt"));
  }
}

TEST_F(ZipUtilityTest, EveryFormReportsBadInputOnceAndLogs) {
  const auto archive = folder / "ok.zip";
  ASSERT_TRUE(ZipUtility::Zip({Pack().string()}, archive.string(), ""));
  const std::string garbage = "this is not a zip archive";
  const std::span<const std::uint8_t> garbageBytes(reinterpret_cast<const std::uint8_t*>(garbage.data()),
                                                   garbage.size());
  std::istringstream garbageStream(garbage);
  const std::string out = (folder / "out").string();

  // Each form of the call meets an unusable output path, an unusable input or both. The typed
  // empty string and the typed null pointer spell out which overload is meant. The lambdas hold
  // references to the locals above and are valid only within this test.
  const std::vector<std::pair<const char*, std::function<bool(ZipUtility::UnzipCallback*)>>> calls = {
      {"file, empty output", [&](auto* cb) { return ZipUtility::UnzipFile(archive.string(), "", "", cb); }},
      {"file, empty archive path", [&](auto* cb) { return ZipUtility::UnzipFile(std::string(), out, "", cb); }},
      {"file, missing", [&](auto* cb) { return ZipUtility::UnzipFile((folder / "no.zip").string(), out, "", cb); }},
      {"bytes, empty output", [&](auto* cb) { return ZipUtility::UnzipFile(garbageBytes, "", "", cb); }},
      {"bytes, garbage", [&](auto* cb) { return ZipUtility::UnzipFile(garbageBytes, out, "", cb); }},
      {"stream, absent", [&](auto* cb) { return ZipUtility::UnzipFile(static_cast<std::istream*>(nullptr), out, "", cb); }},
      {"stream, garbage", [&](auto* cb) { return ZipUtility::UnzipFile(&garbageStream, out, "", cb); }},
  };
  for (const auto& [name, call] : calls) {
    // A new capture for each call, so an error logged by an earlier form cannot satisfy the check
    // for a later one.
    test::EngineLogCapture captured;
    RecordingUnzip callback;
    EXPECT_FALSE(call(&callback)) << name;
    EXPECT_EQ(callback.finished, std::vector<bool>{false}) << name;
    EXPECT_TRUE(captured.HasErrorStartingWith("[ZipUtility.UnzipFile]: ")) << name;
  }
}

}  // namespace
}  // namespace coil
