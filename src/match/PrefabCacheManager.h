#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "match/PrefabCache.h"

namespace coil::Snake {

// The named template pools of the match ("Snake", "Common", "Food", "Item"),
// on the node "RUV/PrefabCacheManager" (registered as
// "Snake.PrefabCacheManager"). Pools and their holders live as long as the
// manager's node. Main thread only.
class PrefabCacheManager : public Component {
public:
  // The live manager, made on first use under "RUV"; null (logged) without "RUV".
  static PrefabCacheManager* GetInstance();

  // The pool of that name, made with a new inactive holder node named name
  // under the manager's node when missing. The pointer stays valid while
  // the manager lives.
  PrefabCache* Get(const std::string& name);
  // Clears every pool; the pools and their holders stay.
  void Clear();

protected:
  void OnDestroy() override;

private:
  std::unordered_map<std::string, std::unique_ptr<PrefabCache>> prefabCacheTable;
  static Handle<PrefabCacheManager> m_instance;
};

}  // namespace coil::Snake
