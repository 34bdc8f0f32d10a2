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

}  // namespace coil
