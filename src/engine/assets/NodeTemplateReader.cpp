/*
 * Turns the JSON of a node template into the flat node list that NodeTemplate instantiates. Read
 * walks the tree with an explicit stack, ReadNode fills one spec from a JSON object, and
 * ReadComponent checks the class against the ComponentRegistry and lets the decoder in
 * TemplateFields turn the fields into a stored setter. No scene node is created here. The first
 * fault ends the load with a message that gives the node's path, where there is one, whereas
 * unread fields only cause a warning.
 */
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/EngineLog.h"
#include "engine/assets/EngineAssetReaders.h"
#include "engine/assets/JsonValues.h"
#include "engine/assets/NodeTemplate.h"

namespace coil {
namespace {

// Also sets the JSON depth allowed below: 2 * 100000 + 8 = 200008 levels.
constexpr std::size_t kMaxNodes = 100000;
// A node nests two levels (the node and its list of children) and its
// components a few more; templates are read without recursion, so only
// the node count bounds how deep they go.
constexpr int kMaxJsonDepth = 2 * static_cast<int>(kMaxNodes) + 8;

// A node waiting on the stack of Read. The value points into the parsed document, which therefore
// has to outlive the stack; parent is an index into the finished node list, -1 for the root.
struct Pending {
  const rapidjson::Value* value;
  int parent;
  std::string name;
  // For messages: the names from the root down.
  std::string path;
};

// An absent key is success and leaves out untouched, so the defaults of NodeSpec hold, such as a
// scale of one.
bool ReadTransform(const rapidjson::Value& node, const char* key, Vector3& out, const std::string& path,
                   std::string& error) {
  const auto* value = json::Member(node, key);
  if (value == nullptr) return true;
  const auto vector = json::ToVector3(*value);
  if (!vector) {
    error = "\"" + std::string(key) + "\" of the node \"" + path + "\" is [x, y] or [x, y, z]";
    return false;
  }
  out = *vector;
  return true;
}

// Resolves the class first, because its registered name is needed to find the decoder and appears
// in the later messages.
bool ReadComponent(const rapidjson::Value& entry, const AssetSource& source, const std::string& path,
                   NodeTemplate::ComponentSpec& spec, std::string& error) {
  const auto* className = json::Member(entry, "class");
  if (className == nullptr || !className->IsString()) {
    error = "a component of the node \"" + path + "\" has no \"class\"";
    return false;
  }
  const std::string_view name = json::ToStringView(*className);
  const ComponentRegistry::Entry* registered = ComponentRegistry::Instance().Find(name);
  if (registered == nullptr) {
    error = "the node \"" + path + "\" has a component of the unknown class \"" + std::string(name) + "\"";
    return false;
  }
  spec.className = registered->name;
  if (const auto* enabled = json::Member(entry, "enabled")) {
    if (!enabled->IsBool()) {
      error = "\"enabled\" of " + spec.className + " on the node \"" + path + "\" is true or false";
      return false;
    }
    spec.enabled = enabled->GetBool();
  }
  TemplateFieldReader fields(&entry, spec.className, source);
  // A class without a decoder is still valid: apply stays empty, and Instantiate tests for that
  // before calling it.
  if (const TemplateFields::Decode* decode = TemplateFields::Instance().Find(spec.className)) {
    spec.apply = (*decode)(fields);
  }
  // Decoders return a setter even after recording a fault, so the reader has to be asked here
  // before the spec is used.
  if (fields.Failed()) {
    error = "the node \"" + path + "\": " + fields.Error();
    return false;
  }
  // Has to follow the decoder, since a field counts as read only once the decoder has asked for
  // it.
  for (const std::string& unread : fields.UnreadFields()) {
    EngineLog::Warning("\"" + source.resourceName + "\": " + spec.className + " on the node \"" + path +
                       "\" has no field \"" + unread + "\"; it is ignored");
  }
  return true;
}

// Fills everything except name and parent, which Read has already set from the pending entry.
// Absent keys keep the defaults of NodeSpec.
bool ReadNode(const Pending& pending, const AssetSource& source, NodeTemplate::NodeSpec& spec, std::string& error) {
  const rapidjson::Value& node = *pending.value;
  const std::string& path = pending.path;
  if (!node.IsObject()) {
    error = "the node \"" + path + "\" is not a JSON object";
    return false;
  }
  if (const auto* active = json::Member(node, "active")) {
    if (!active->IsBool()) {
      error = "\"active\" of the node \"" + path + "\" is true or false";
      return false;
    }
    spec.active = active->GetBool();
  }
  if (!ReadTransform(node, "position", spec.position, path, error) ||
      !ReadTransform(node, "euler", spec.euler, path, error) ||
      !ReadTransform(node, "scale", spec.scale, path, error)) {
    return false;
  }
  if (const auto* components = json::Member(node, "components")) {
    if (!components->IsArray()) {
      error = "\"components\" of the node \"" + path + "\" is a list";
      return false;
    }
    for (const auto& entry : components->GetArray()) {
      NodeTemplate::ComponentSpec component;
      if (!ReadComponent(entry, source, path, component, error)) return false;
      spec.components.push_back(std::move(component));
    }
  }
  return true;
}

}  // namespace

// The asset keeps source.name even when the document names its root differently; that "name" is
// used for the root node and the paths in messages.
std::shared_ptr<NodeTemplate> NodeTemplate::Read(const AssetSource& source, std::string& error) {
  rapidjson::Document document;
  if (!json::ParseFile(source.bytes, document, error, kMaxJsonDepth)) return nullptr;
  if (!document.IsObject()) {
    error = "a node template is a JSON object";
    return nullptr;
  }
  // Only reading the file touches the registries, so that registrations made
  // by the template field table (the UI components) exist.
  TemplateFields::Instance();

  std::vector<NodeSpec> nodes;
  std::vector<Pending> stack;
  std::string rootName = source.name;
  if (const auto* name = json::Member(document, "name"); name != nullptr && name->IsString()) {
    rootName = std::string(json::ToStringView(*name));
  }
  stack.push_back({&document, -1, rootName, rootName});
  while (!stack.empty()) {
    Pending pending = std::move(stack.back());
    stack.pop_back();
    // Checked before adding, so exactly kMaxNodes nodes are accepted and the next one fails.
    if (nodes.size() >= kMaxNodes) {
      error = "the template has more than " + std::to_string(kMaxNodes) + " nodes";
      return nullptr;
    }
    NodeSpec spec;
    spec.parent = pending.parent;
    spec.name = pending.name;
    if (!ReadNode(pending, source, spec, error)) return nullptr;
    // The node's index is fixed before its children are stacked with it as their parent, so each
    // parent precedes its children in the list. A root with children A and B, where A has a child
    // C, yields root 0, A 1, C 2, B 3, with parents -1, 0, 1, 0.
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(std::move(spec));

    const auto* children = json::Member(*pending.value, "children");
    if (children == nullptr) continue;
    if (!children->IsArray()) {
      error = "\"children\" of the node \"" + pending.path + "\" is a list";
      return nullptr;
    }
    // Reverse order on the stack, so that nodes come out depth-first in child order.
    for (rapidjson::SizeType i = children->Size(); i-- > 0;) {
      const rapidjson::Value& child = (*children)[i];
      const auto* name = json::Member(child, "name");
      // Unlike the root, which can fall back on the asset's name, a child must have a name that is
      // not empty.
      if (name == nullptr || !name->IsString() || name->GetStringLength() == 0) {
        error = "child " + std::to_string(i) + " of the node \"" + pending.path + "\" has no \"name\"";
        return nullptr;
      }
      std::string childName(json::ToStringView(*name));
      std::string childPath = pending.path + "/" + childName;
      stack.push_back({&child, index, std::move(childName), std::move(childPath)});
    }
  }
  return std::make_shared<NodeTemplate>(source.name, std::move(nodes));
}

namespace detail {

// Gives Read the signature that returns a plain Asset, like the other asset readers.
std::shared_ptr<Asset> ReadNodeTemplate(const AssetSource& source, std::string& error) {
  return NodeTemplate::Read(source, error);
}

}  // namespace detail
}  // namespace coil
