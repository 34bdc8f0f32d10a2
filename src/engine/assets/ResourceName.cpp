/*
 * Checks, compares and shortens resource names purely as text, without looking at the file system.
 */
#include "engine/assets/ResourceName.h"

#include <algorithm>

namespace coil {
namespace {

// Folds only A to Z, so the result does not depend on the locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool ResourceName::IsSafe(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  // The explicit length 3 keeps the NUL in the set; without it the literal would end there.
  if (name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    // Compares whole steps: "a/../b" fails, while "a..b" passes.
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string ResourceName::ToLower(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
  return lower;
}

bool ResourceName::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view ResourceName::ShortName(std::string_view resourceName) {
  const std::size_t slash = resourceName.rfind('/');
  return slash == std::string_view::npos ? resourceName : resourceName.substr(slash + 1);
}

}  // namespace coil
