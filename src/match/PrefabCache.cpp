/*
 * Recycles template instances so that a match need not load one for each use. resTable maps an id
 * to its resource and goTable maps it to its parked nodes; Reg fills both, Get pops a node or
 * loads one, and Back pushes it again by reading the id from its name. An instance must therefore
 * keep its name while it is in use.
 */
#include "match/PrefabCache.h"

#include <charconv>

#include "engine/EngineLog.h"
#include "res/ResManager.h"

namespace coil::Snake {
namespace {

// The template id a pool instance's name carries; -1 for other names.
int TemplateIdOf(const std::string& name) {
  int id = -1;
  // The whole name must parse: "12" gives 12, while "12a" stops early and gives -1.
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  return error == std::errc() && end == name.data() + name.size() ? id : -1;
}

}  // namespace

PrefabCache::PrefabCache(Node* parent) : parent(parent) {}

Node* PrefabCache::LoadInstance(int staticID, const std::string& resName) const {
  ResManager* resources = ResManager::GetInstance();
  Node* node = resources != nullptr ? resources->Load(ResType::GameObject, resName).GetNode() : nullptr;
  if (node == nullptr) {
    EngineLog::Error("PrefabCache: \"" + resName + "\" (template id " + std::to_string(staticID) +
                     ") does not load as a node template");
    return nullptr;
  }
  node->SetName(std::to_string(staticID));
  return node;
}

void PrefabCache::Reg(int staticID, const std::string& resName, int count) {
  // The stack is filled with the template that owns the id, also when a
  // later registration names another.
  const std::string& registered = resTable.try_emplace(staticID, resName).first->second;
  std::vector<Handle<Node>>& stack = goTable[staticID];
  // Asking for 5 with 2 parked makes 3. A failed load ends the filling, and what was made so far
  // stays parked.
  while (static_cast<int>(stack.size()) < count) {
    Node* node = LoadInstance(staticID, registered);
    if (node == nullptr) return;
    node->SetParent(parent.Get());
    stack.emplace_back(node);
  }
}

Node* PrefabCache::Get(int staticID) {
  if (const auto found = goTable.find(staticID); found != goTable.end()) {
    std::vector<Handle<Node>>& stack = found->second;
    while (!stack.empty()) {
      Node* node = stack.back().Get();
      // Popped before the test, so that a dead handle is dropped for good.
      stack.pop_back();
      // A parked instance destroyed by someone else is skipped.
      if (node != nullptr && !node->IsDestroying()) return node;
    }
  }
  const auto name = resTable.find(staticID);
  if (name == resTable.end()) {
    EngineLog::Error("PrefabCache.Get: the template id " + std::to_string(staticID) + " is not registered");
    return nullptr;
  }
  return LoadInstance(staticID, name->second);
}

void PrefabCache::Back(Node* go) {
  if (go == nullptr || go->IsDestroying()) return;
  const auto found = goTable.find(TemplateIdOf(go->Name()));
  // After Clear, an instance still in use finds no stack unless its id has been registered again,
  // and is destroyed.
  if (found == goTable.end()) {
    go->Destroy();
    return;
  }
  found->second.emplace_back(go);
  go->SetParent(parent.Get());
}

void PrefabCache::Arrange(int maxCount) {
  for (auto& [id, stack] : goTable) {
    // The empty test ends the loop for a negative maxCount.
    while (static_cast<int>(stack.size()) > maxCount && !stack.empty()) {
      if (Node* node = stack.back().Get()) node->Destroy();
      stack.pop_back();
    }
  }
}

void PrefabCache::Clear() {
  // Must come before the tables are emptied: dropping the handles alone would leave the parked
  // nodes under the holder.
  Arrange(0);
  resTable.clear();
  goTable.clear();
}

std::size_t PrefabCache::SpareCount(int staticID) const {
  const auto found = goTable.find(staticID);
  // Handles of parked nodes destroyed elsewhere count too until they are popped.
  return found == goTable.end() ? 0 : found->second.size();
}

const std::string* PrefabCache::ResName(int staticID) const {
  const auto found = resTable.find(staticID);
  return found == resTable.end() ? nullptr : &found->second;
}

}  // namespace coil::Snake
