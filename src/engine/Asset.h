#pragma once

#include <string>

namespace coil {

// Base of loadable assets (textures, sprites, animation clips, controllers,
// and the kinds the resource layer adds). Assets are shared through
// std::shared_ptr; components keep them alive while they use them.
class Asset {
public:
  explicit Asset(std::string name = {}) : m_name(std::move(name)) {}
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

private:
  std::string m_name;
};

}  // namespace coil
