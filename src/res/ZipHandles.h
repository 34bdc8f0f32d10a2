#pragma once

#include <memory>

#include <zip.h>

namespace coil {

// Owners of libzip handles for the resource layer's readers: an open
// archive is discarded (never written back), an open entry closed.
struct ZipArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipArchiveCloser>;

struct ZipEntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipEntryFile = std::unique_ptr<zip_file_t, ZipEntryCloser>;

// Whether libzip can decipher the entry. An entry enciphered with a method it
// does not know is refused before opening: opening one leaks inside libzip.
inline bool ZipEncryptionReadable(const zip_stat_t& stat) {
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) == 0 || stat.encryption_method == ZIP_EM_NONE) return true;
  return zip_encryption_method_supported(stat.encryption_method, 0) != 0;
}

}  // namespace coil
