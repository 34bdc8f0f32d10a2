/*
 * Keeps one list of shaders, searched by exact name. Declare looks there before adding, so a name
 * never gets a second object, and nothing is removed.
 */
#include "engine/Shader.h"

namespace coil {
namespace {

std::vector<std::shared_ptr<Shader>>& Known() {
  // Built on the first call, so lookups during static initialisation already find the built-in
  // names.
  static std::vector<std::shared_ptr<Shader>> known = [] {
    std::vector<std::shared_ptr<Shader>> builtins;
    for (std::string_view name : Shader::kBuiltinNames) builtins.push_back(std::make_shared<Shader>(std::string(name)));
    return builtins;
  }();
  return known;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  for (const auto& shader : Known()) {
    if (shader->Name() == name) return shader;
  }
  return nullptr;
}

std::shared_ptr<Shader> Shader::Declare(std::string_view name) {
  if (name.empty()) return nullptr;
  if (auto known = Find(name)) return known;
  return Known().emplace_back(std::make_shared<Shader>(std::string(name)));
}

std::vector<std::string> Shader::KnownNames() {
  std::vector<std::string> names;
  for (const auto& shader : Known()) names.push_back(shader->Name());
  return names;
}

}  // namespace coil
