#pragma once

#include <cstdint>
#include <ctime>
#include <string>

struct zip;

namespace coil {

// A new ZIP archive being written with libzip. Every entry gets the given
// date and deflate level 6; with a password, file entries are encrypted with
// WinZip AES-256. libzip writes the archive when it is closed: until then
// added files are only referenced, and they are read by Close.
class ZipWriter {
public:
  ZipWriter(std::string outputPath, std::string password, std::time_t entryDate);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // False with error set when the archive could not be created.
  bool Open(std::string& error);

  bool AddDirectory(const std::string& entryName, std::string& error);
  bool AddFile(const std::string& entryName, const std::string& filePath, std::string& error);

  // Writes the archive; an archive without entries is written as an empty
  // ZIP file. The writer is closed afterwards, whatever the result.
  bool Close(std::string& error);

  // Drops the archive without writing anything.
  void Discard();

private:
  bool Finish(int index, bool encrypt, std::string& error);

  std::string m_outputPath;
  std::string m_password;
  std::time_t m_entryDate;
  zip* m_archive = nullptr;
};

}  // namespace coil
