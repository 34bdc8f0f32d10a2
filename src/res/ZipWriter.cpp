/*
 * Builds one ZIP archive through a libzip handle that the object owns in m_archive. Open creates
 * the handle, AddDirectory and AddFile append entries and pass each new index to Finish for date,
 * compression and encryption, and Close turns the queued work into a file. Entries belong between
 * a successful Open and the Close or Discard that ends it, because the handle exists just for that
 * span. Failures come back as false with a text in error.
 */
#include "res/ZipWriter.h"

#include <zip.h>

#include <filesystem>
#include <fstream>

namespace coil {
namespace {

std::string ArchiveError(zip_t* archive) { return zip_strerror(archive); }

// The end-of-central-directory record of an archive without entries.
constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};

}  // namespace

ZipWriter::ZipWriter(std::string outputPath, std::string password, std::time_t entryDate)
    : m_outputPath(std::move(outputPath)), m_password(std::move(password)), m_entryDate(entryDate) {}

ZipWriter::~ZipWriter() { Discard(); }

bool ZipWriter::Open(std::string& error) {
  int code = 0;
  m_archive = zip_open(m_outputPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (m_archive) return true;
  // There is no archive to ask after a failed open, so the text is built from the bare code. The
  // zip_error_t holds the message and is released after the text has been copied.
  zip_error_t details;
  zip_error_init_with_code(&details, code);
  error = "cannot create \"" + m_outputPath + "\": " + zip_error_strerror(&details);
  zip_error_fini(&details);
  return false;
}

bool ZipWriter::Finish(int index, bool encrypt, std::string& error) {
  const auto entry = static_cast<zip_uint64_t>(index);
  // The chain stops at the first failing call, so ArchiveError describes that step. An empty
  // password leaves the entry unencrypted even when encrypt is true.
  if (zip_file_set_mtime(m_archive, entry, m_entryDate, 0) != 0 ||
      zip_set_file_compression(m_archive, entry, ZIP_CM_DEFLATE, 6) != 0 ||
      (encrypt && !m_password.empty() &&
       zip_file_set_encryption(m_archive, entry, ZIP_EM_AES_256, m_password.c_str()) != 0)) {
    error = ArchiveError(m_archive);
    return false;
  }
  return true;
}

bool ZipWriter::AddDirectory(const std::string& entryName, std::string& error) {
  const auto index = zip_dir_add(m_archive, entryName.c_str(), ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    error = "cannot add \"" + entryName + "\": " + ArchiveError(m_archive);
    return false;
  }
  return Finish(static_cast<int>(index), false, error);
}

bool ZipWriter::AddFile(const std::string& entryName, const std::string& filePath, std::string& error) {
  zip_source_t* source = zip_source_file(m_archive, filePath.c_str(), 0, -1);
  if (!source) {
    error = "cannot read \"" + filePath + "\": " + ArchiveError(m_archive);
    return false;
  }
  const auto index = zip_file_add(m_archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // libzip takes over the source when zip_file_add succeeds; after a failure it still belongs to
    // the caller and would leak.
    zip_source_free(source);
    error = "cannot add \"" + entryName + "\": " + ArchiveError(m_archive);
    return false;
  }
  return Finish(static_cast<int>(index), true, error);
}

bool ZipWriter::Close(std::string& error) {
  if (!m_archive) {
    error = "the archive is not open";
    return false;
  }
  if (zip_close(m_archive) != 0) {
    error = "cannot write \"" + m_outputPath + "\": " + ArchiveError(m_archive);
    // A failed zip_close leaves the archive open, so it must be discarded here. After a successful
    // one the handle is already freed, and clearing m_archive keeps the destructor from discarding
    // it again.
    zip_discard(m_archive);
    m_archive = nullptr;
    return false;
  }
  m_archive = nullptr;
  // libzip writes no file for an archive without entries.
  std::error_code ignored;
  if (!std::filesystem::exists(m_outputPath, ignored)) {
    std::ofstream empty(m_outputPath, std::ios::binary | std::ios::trunc);
    // Writes 22 bytes: the 4 signature bytes and 18 zeros, which state zero entries and no
    // comment.
    empty.write(kEmptyArchive, sizeof kEmptyArchive);
    if (!empty) {
      error = "cannot write \"" + m_outputPath + "\"";
      return false;
    }
  }
  return true;
}

void ZipWriter::Discard() {
  if (m_archive) zip_discard(m_archive);
  m_archive = nullptr;
}

}  // namespace coil
