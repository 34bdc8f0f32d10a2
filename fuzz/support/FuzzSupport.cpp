/*
 * Supplies what the fuzz targets share: a failure report that aborts, a reader that turns input
 * bytes into choices, scratch files, and a strict UTF-8 check. FuzzInput moves one position
 * forward through a view of the input, so the order of its calls decides what each byte means. The
 * file helpers report trouble through COIL_FUZZ_CHECK and so end the process instead of returning
 * an error.
 */
#include "support/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace coil::fuzz {

void Fail(const char* file, int line, const char* condition, std::string_view detail) {
  // The detail is a view that need not end in a zero byte, hence the explicit length.
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n  %.*s\n", file, line, condition,
               static_cast<int>(detail.size()), detail.data());
  std::fflush(stderr);
  std::abort();
}

std::uint8_t FuzzInput::Byte() { return m_position < m_data.size() ? m_data[m_position++] : 0; }

std::uint32_t FuzzInput::Below(std::uint32_t bound) {
  if (bound <= 1) return 0;
  std::uint32_t value = 0;
  // Takes one byte for each byte that bound - 1 fills: bound 256 reads one, bound 257 reads two.
  // With bound 300 the bytes 1 and 45 give 301, and 301 % 300 = 1.
  for (std::uint32_t range = bound - 1; range != 0; range >>= 8) value = (value << 8) | Byte();
  return value % bound;
}

std::vector<std::uint8_t> FuzzInput::Bytes(std::size_t maxLength) {
  // The + 1 makes maxLength itself a possible count. This read moves the position, so the bytes
  // left must be counted after it.
  const std::size_t wanted = Below(static_cast<std::uint32_t>(maxLength + 1));
  // A count beyond the end is cut to what is left, not filled with zeros as Byte does.
  const std::size_t length = std::min(wanted, m_data.size() - std::min(m_position, m_data.size()));
  std::vector<std::uint8_t> bytes(m_data.begin() + static_cast<std::ptrdiff_t>(m_position),
                                  m_data.begin() + static_cast<std::ptrdiff_t>(m_position + length));
  m_position += length;
  return bytes;
}

std::string FuzzInput::Text(std::size_t maxLength) {
  const std::vector<std::uint8_t> bytes = Bytes(maxLength);
  return std::string(bytes.begin(), bytes.end());
}

std::span<const std::uint8_t> FuzzInput::Rest() {
  const std::size_t start = std::min(m_position, m_data.size());
  m_position = m_data.size();
  return m_data.subspan(start);
}

namespace {

class Scratch {
public:
  Scratch() {
    // mkdtemp writes the unique name over the six X characters in place, so it needs a writable
    // string, which then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "coil-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("coil fuzz: cannot make a scratch folder");
      std::abort();
    }
    m_path = pattern;
  }
  ~Scratch() {
    // Taking an error code keeps remove_all from reporting a failure by exception, which must not
    // leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& Path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.Path();
}

const std::filesystem::path& Emptied(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  COIL_FUZZ_CHECK(!error, "cannot make " + folder.string() + ": " + error.message());
  // This is the caller's own reference: one who passes a temporary path must copy the result
  // within the same expression.
  return folder;
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the check below.
  file.close();
  COIL_FUZZ_CHECK(static_cast<bool>(file), "cannot write " + path.string());
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  COIL_FUZZ_CHECK(static_cast<bool>(file), "cannot read " + path.string());
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t code = 0;
    // The smallest code that needs this length; a lower one is an overlong form. C0 80 decodes to
    // 0, which is below 0x80, and is refused.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is malformed, and the test keeps the loop below
    // within bounds.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    // Also catches the leads F5 to F7, which pass the mask above but start codes over 0x10FFFF.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace coil::fuzz
