/*
 * Answers property reads from four separate maps, one per kind, so one name can hold a float and a
 * colour at once and a getter sees only its own kind.
 */
#include "engine/Material.h"

namespace coil {
namespace {

template <class Map, class Value>
Value Lookup(const Map& map, std::string_view name, Value fallback) {
  // The maps compare with std::less<>, so a string_view is looked up without building a
  // std::string.
  const auto found = map.find(name);
  return found == map.end() ? fallback : found->second;
}

}  // namespace

bool Material::HasProperty(std::string_view name) const {
  return m_floats.contains(name) || m_vectors.contains(name) || m_colors.contains(name) ||
         m_textures.contains(name);
}

float Material::GetFloat(std::string_view name) const { return Lookup(m_floats, name, 0.0f); }

Material::Vector4 Material::GetVector(std::string_view name) const { return Lookup(m_vectors, name, Vector4{}); }

Color Material::GetColor(std::string_view name) const { return Lookup(m_colors, name, Color::White()); }

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  return Lookup(m_textures, name, std::shared_ptr<Texture>());
}

}  // namespace coil
