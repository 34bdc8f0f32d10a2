#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Texture.h"
#include "engine/math/Color.h"

namespace coil {

// A material: a shader name and named float, vector, colour and texture
// properties ("_Color", "_MainTex", ...). Reading a property that is not
// set answers the kind's neutral value.
class Material : public Asset {
public:
  struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    bool operator==(const Vector4&) const = default;
  };

  explicit Material(std::string name = {}, std::string shader = {})
      : Asset(std::move(name)), m_shader(std::move(shader)) {}

  const std::string& Shader() const { return m_shader; }
  void SetShader(std::string shader) {
    m_shader = std::move(shader);
    ++m_revision;
  }
  // Moves on with every change of the shader or a property.
  std::uint32_t Revision() const { return m_revision; }

  // True when a property of any kind has that name.
  bool HasProperty(std::string_view name) const;

  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value) {
    m_floats.insert_or_assign(std::string(name), value);
    ++m_revision;
  }
  Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value) {
    m_vectors.insert_or_assign(std::string(name), value);
    ++m_revision;
  }
  // White when not set.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value) {
    m_colors.insert_or_assign(std::string(name), value);
    ++m_revision;
  }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    m_textures.insert_or_assign(std::string(name), std::move(texture));
    ++m_revision;
  }

private:
  std::uint32_t m_revision = 0;
  std::string m_shader;
  std::map<std::string, float, std::less<>> m_floats;
  std::map<std::string, Vector4, std::less<>> m_vectors;
  std::map<std::string, Color, std::less<>> m_colors;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
};

}  // namespace coil
