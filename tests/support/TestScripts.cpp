#include "support/TestScripts.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace coil::test {

std::string ReadTestScript(std::string_view relative) {
  const std::filesystem::path path = std::filesystem::path(COIL_TESTS_DIR) / relative;
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read the test script " + path.string());
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace coil::test
