// ZipUtility.UnzipFile from bytes, as a downloaded update is extracted,
// into a folder that already holds a symbolic link to a folder outside it.
// Whatever the archive holds (".." steps, absolute names, names through the
// link, symbolic link entries), nothing may be written outside the output
// folder; OnFinished is reported exactly once, with the call's result; and
// every entry reported as extracted is a file inside the output folder.
// Each input is extracted twice: without a password and with one.

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineLog.h"
#include "res/ZipUtility.h"
#include "support/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

class Recorder : public coil::ZipUtility::UnzipCallback {
public:
  void OnPostUnzip(const coil::ZipEntry& entry) override { extracted.push_back(entry.Name); }
  void OnFinished(bool result) override {
    ++finished;
    this->result = result;
  }
  std::vector<std::string> extracted;
  int finished = 0;
  bool result = false;
};

// Lists everything below folder, not following links.
std::vector<fs::path> Everything(const fs::path& folder) {
  std::vector<fs::path> found;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    found.push_back(it->path());
  }
  return found;
}

bool IsBelow(const fs::path& root, const fs::path& path) {
  const fs::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

void Extract(const std::uint8_t* data, std::size_t size, const std::string& password) {
  const fs::path& scratch = coil::fuzz::ScratchFolder();
  const fs::path root = coil::fuzz::Emptied(scratch / "unzip");
  const fs::path outside = root / "outside";
  const fs::path output = root / "deep" / "output";
  fs::create_directories(outside);
  fs::create_directories(output);
  fs::create_directory_symlink(outside, output / "link");
  fs::create_directory_symlink("../../outside", output / "relative");

  Recorder recorder;
  const bool result =
      coil::ZipUtility::UnzipFile(std::span<const std::uint8_t>(data, size), output.string(), password, &recorder);

  COIL_FUZZ_CHECK(recorder.finished == 1, "OnFinished was reported " + std::to_string(recorder.finished) + " times");
  COIL_FUZZ_CHECK(recorder.result == result, "OnFinished reported another result than the call returned");
  COIL_FUZZ_CHECK(fs::is_empty(outside), "an entry was written through a link into the folder outside");
  for (const fs::path& path : Everything(root)) {
    COIL_FUZZ_CHECK(path == outside || path == root / "deep" || IsBelow(output, path) || path == output,
                    "an entry was written outside the output folder: " + path.string());
  }
  for (const fs::path& path : Everything(output)) {
    if (path == output / "link" || path == output / "relative") continue;
    COIL_FUZZ_CHECK(!fs::is_symlink(fs::symlink_status(path)), "the extraction made a symbolic link: " + path.string());
  }
  for (const std::string& name : recorder.extracted) {
    const fs::path target = fs::weakly_canonical(output / name);
    COIL_FUZZ_CHECK(IsBelow(fs::weakly_canonical(output), target) && fs::is_regular_file(target),
                    "the entry \"" + name + "\" was reported extracted but is no file in the output folder");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  coil::EngineLog::SetDefaultSinkEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Extract(data, size, "");
  Extract(data, size, "fuzz");
  return 0;
}
