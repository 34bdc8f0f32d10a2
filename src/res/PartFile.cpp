/*
 * Replaces a target through three calls in this order: Create opens a temporary sibling, Write
 * appends to its descriptor, and Commit closes and renames it. m_descriptor and m_path record what
 * is still to be cleaned up. Failures in Write and Commit, and the destructor, end in Discard,
 * which resets both fields and so can run again without effect.
 */
#include "res/PartFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace coil {
namespace {

// Names taken by another process's leftovers are passed over, this many at most.
constexpr int kNameAttempts = 100;

std::atomic<unsigned> g_nextName{0};

// A rename works only within one file system, hence the target's own folder. With process 41 and
// counter 0, "out/a.bin" gives "out/.coil-part-41-0".
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
  return target.parent_path() / (".coil-part-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(g_nextName.fetch_add(1, std::memory_order_relaxed)));
}

}  // namespace

PartFile::PartFile(std::filesystem::path target) : m_target(std::move(target)) {}

PartFile::~PartFile() { Discard(); }

bool PartFile::Create(std::string& error) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    m_path = TemporaryName(m_target);
    m_descriptor = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_descriptor >= 0) return true;
    if (errno != EEXIST) break;
  }
  const std::string reason = std::strerror(errno);
  // The name was not created here, so Discard must not unlink it.
  m_path.clear();
  error = "cannot create a temporary file for \"" + m_target.string() + "\": " + reason;
  return false;
}

bool PartFile::Write(const char* data, std::size_t size, std::string& error) {
  while (size > 0) {
    const ssize_t written = ::write(m_descriptor, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return Fail("cannot write \"" + m_target.string() + "\": ", error);
    // A write may take only part: if 4 of 10 bytes are taken, the loop goes on with the other 6.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool PartFile::Commit(std::string& error) {
  const int descriptor = m_descriptor;
  // Cleared before the close, so that Discard cannot close the same number twice.
  m_descriptor = -1;
  if (::close(descriptor) != 0) return Fail("cannot write \"" + m_target.string() + "\": ", error);
  std::error_code renameError;
  std::filesystem::rename(m_path, m_target, renameError);
  if (renameError) {
    error = "cannot replace \"" + m_target.string() + "\": " + renameError.message();
    Discard();
    return false;
  }
  m_path.clear();
  return true;
}

bool PartFile::Fail(const std::string& what, std::string& error) {
  // The reason is read first, because the calls in Discard can change errno.
  error = what + std::strerror(errno);
  Discard();
  return false;
}

void PartFile::Discard() {
  if (m_descriptor >= 0) ::close(m_descriptor);
  m_descriptor = -1;
  if (!m_path.empty()) ::unlink(m_path.c_str());
  m_path.clear();
}

}  // namespace coil
