#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Helpers shared by the fuzz targets (see fuzz/CMakeLists.txt).
namespace coil::fuzz {

// Reports a broken property of the code under test and aborts, which both
// libFuzzer and the corpus replay count as a failed input.
[[noreturn]] void Fail(const char* file, int line, const char* condition, std::string_view detail);

#define COIL_FUZZ_CHECK(condition, detail)                                              \
  do {                                                                                  \
    if (!(condition)) ::coil::fuzz::Fail(__FILE__, __LINE__, #condition, (detail));     \
  } while (false)

// Reads an input as a sequence of choices, for targets that drive an
// interface with operations rather than hand it one blob. Reading past the
// end yields zeros, so every input is a complete (if short) sequence.
class FuzzInput {
public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data, size) {}

  bool Empty() const { return m_position >= m_data.size(); }
  std::uint8_t Byte();
  bool Bool() { return (Byte() & 1) != 0; }
  // A value in [0, bound), from as few bytes as bound needs; 0 for bound 0.
  std::uint32_t Below(std::uint32_t bound);
  // Up to maxLength bytes, the count taken from the input first.
  std::vector<std::uint8_t> Bytes(std::size_t maxLength);
  std::string Text(std::size_t maxLength);
  // Everything not read yet.
  std::span<const std::uint8_t> Rest();

private:
  std::span<const std::uint8_t> m_data;
  std::size_t m_position = 0;
};

// A folder of this process under the system's temporary folder, made on
// first use and removed when the process exits.
const std::filesystem::path& ScratchFolder();

// Empties a folder (keeping it) and answers it.
const std::filesystem::path& Emptied(const std::filesystem::path& folder);

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

// True for well-formed UTF-8: shortest forms only, no surrogates, nothing
// above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace coil::fuzz
