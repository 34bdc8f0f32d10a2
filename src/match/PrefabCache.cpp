/*
 * Lends out template instances and takes them back, reusing parked ones before loading new ones.
 * Reg ties an id to a resource and fills its stack; Get and TryGet both go through Take and differ
 * only in how they report failure. LoadInstance writes the id into the node's name and Back reads
 * it from there, so a node must keep its name while in use.
 */
#include "match/PrefabCache.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "res/ResManager.h"

namespace coil::Snake {
namespace {

// The template id a pool instance's name carries; -1 for other names.
int TemplateIdOf(const std::string& name) {
  // The whole name must be a number: "12" gives 12, while "12a" stops early and gives -1.
  int id = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  return error == std::errc() && end == name.data() + name.size() ? id : -1;
}

}  // namespace

PrefabCache::PrefabCache(Node* parent) : parent(parent) {}

std::string PrefabCache::Name() const {
  const Node* holder = parent.Get();
  return holder != nullptr ? holder->Name() : std::string();
}

Node* PrefabCache::LoadInstance(int staticID, const std::string& resName, std::string& error) const {
  ResManager* resources = ResManager::GetInstance();
  Node* node = resources != nullptr ? resources->Load(ResType::GameObject, resName).GetNode() : nullptr;
  if (node == nullptr) {
    error = "the template " + std::to_string(staticID) + " of the pool \"" + Name() + "\" (\"" + resName +
            "\") does not load as a node template";
    return nullptr;
  }
  node->SetName(std::to_string(staticID));
  return node;
}

void PrefabCache::Reg(int staticID, const std::string& resName, int count) {
  // The stack is filled with the template that owns the id, also when a
  // later registration names another.
  const auto [entry, added] = resTable.try_emplace(staticID, resName);
  // Creates the stack even for a count of 0, because Back destroys nodes whose id has no stack.
  std::vector<Handle<Node>>& stack = goTable[staticID];
  while (static_cast<int>(stack.size()) < count) {
    std::string error;
    Node* node = LoadInstance(staticID, entry->second, error);
    if (node == nullptr) {
      // A name that cannot load is not kept, so a corrected registration can take the id.
      if (added && stack.empty()) {
        resTable.erase(entry);
        goTable.erase(staticID);
      }
      throw std::runtime_error(error);
    }
    node->SetParent(parent.Get());
    stack.emplace_back(node);
  }
}

Node* PrefabCache::Take(int staticID, std::string& error) {
  if (const auto found = goTable.find(staticID); found != goTable.end()) {
    std::vector<Handle<Node>>& stack = found->second;
    while (!stack.empty()) {
      // The last node parked is the first reused. Its handle leaves the stack either way, so a
      // dead one is met only once.
      Node* node = stack.back().Get();
      stack.pop_back();
      // A parked instance destroyed by someone else is skipped.
      if (node != nullptr && !node->IsDestroying()) return node;
    }
  }
  // An empty stack is no failure: the registered resource is loaded on demand, and the new node
  // joins the stack when it is given back.
  const auto name = resTable.find(staticID);
  if (name == resTable.end()) {
    error = "the pool \"" + Name() + "\" has no template " + std::to_string(staticID);
    return nullptr;
  }
  return LoadInstance(staticID, name->second, error);
}

Node* PrefabCache::Get(int staticID) {
  std::string error;
  Node* node = Take(staticID, error);
  if (node == nullptr) throw std::runtime_error(error);
  return node;
}

Node* PrefabCache::TryGet(int staticID) {
  std::string error;
  return Take(staticID, error);
}

void PrefabCache::Back(Node* go) {
  if (go == nullptr || go->IsDestroying()) return;
  const auto found = goTable.find(TemplateIdOf(go->Name()));
  if (found == goTable.end()) {
    go->Destroy();
    return;
  }
  found->second.emplace_back(go);
  go->SetParent(parent.Get());
}

void PrefabCache::Arrange(int maxCount) {
  for (auto& [id, stack] : goTable) {
    // The emptiness test ends the loop for a negative maxCount, which a size of 0 would still
    // exceed.
    while (static_cast<int>(stack.size()) > maxCount && !stack.empty()) {
      if (Node* node = stack.back().Get()) node->Destroy();
      stack.pop_back();
    }
  }
}

void PrefabCache::Clear() {
  // Must come before the tables are cleared, as it finds the parked nodes through goTable.
  Arrange(0);
  resTable.clear();
  goTable.clear();
}

std::size_t PrefabCache::SpareCount(int staticID) const {
  const auto found = goTable.find(staticID);
  return found == goTable.end() ? 0 : found->second.size();
}

const std::string* PrefabCache::ResName(int staticID) const {
  const auto found = resTable.find(staticID);
  // Points into the table, so it holds only until the registration is removed.
  return found == resTable.end() ? nullptr : &found->second;
}

}  // namespace coil::Snake
