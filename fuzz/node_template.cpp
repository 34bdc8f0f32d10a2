// A node template (".prefab") read as the resource readers read it, with
// every class that the subsystems register, then instantiated into an
// engine that runs a frame: the field values the reader accepted must be
// safe to apply and to run with.

#include <cstdint>

#include "app/NativeBindings.h"
#include "engine/Engine.h"
#include "engine/assets/EngineAssetReaders.h"
#include "engine/assets/NodeTemplate.h"
#include "support/FuzzAssets.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  coil::RegisterAllComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto made = coil::fuzz::ReadInputAs<coil::NodeTemplate>(&coil::detail::ReadNodeTemplate, "fuzz.prefab",
                                                                {data, size});
  if (!made) return 0;
  COIL_FUZZ_CHECK(!made->Nodes().empty() && made->Root().parent == -1, "a template has its root first");
  for (std::size_t i = 1; i < made->Nodes().size(); ++i) {
    const int parent = made->Nodes()[i].parent;
    COIL_FUZZ_CHECK(parent >= 0 && static_cast<std::size_t>(parent) < i, "a node must come after its parent");
  }
  coil::Engine engine;
  engine.MakeCurrent();
  coil::Node* root = made->Instantiate(engine);
  COIL_FUZZ_CHECK(root != nullptr, "a template that reads must instantiate");
  engine.RunFrame(1.0 / 60.0);
  engine.Destroy(*root);
  engine.RunFrame(1.0 / 60.0);
  return 0;
}
