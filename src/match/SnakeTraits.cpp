/*
 * Hands out SnakeTraits records from blocks of 256 that are added as needed: Take reuses a record
 * that Give returned and cuts a fresh one only when none is waiting.
 */
#include "match/SnakeTraits.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace coil::Snake {
namespace {

constexpr std::size_t kBlockRecords = 256;

struct Store {
  std::vector<std::unique_ptr<std::array<SnakeTraits, kBlockRecords>>> blocks;
  std::size_t used = 0;
  std::vector<SnakeTraits*> free;
};

Store& TheStore() {
  // Never destroyed: snakes destroyed at exit still give their records back.
  static Store* store = new Store();
  return *store;
}

}  // namespace

SnakeTraits& SnakeTraits::Take() {
  Store& store = TheStore();
  SnakeTraits* traits = nullptr;
  if (!store.free.empty()) {
    traits = store.free.back();
    store.free.pop_back();
  } else {
    if (store.used == store.blocks.size() * kBlockRecords) {
      store.blocks.push_back(std::make_unique<std::array<SnakeTraits, kBlockRecords>>());
    }
    // With one block and used at 256, the check above adds a second block, and 256 % 256 picks its
    // record 0.
    traits = &(*store.blocks.back())[store.used % kBlockRecords];
    ++store.used;
  }
  *traits = SnakeTraits();
  return *traits;
}

// The old values stay until Take resets them.
void SnakeTraits::Give(SnakeTraits& traits) { TheStore().free.push_back(&traits); }

}  // namespace coil::Snake
