/*
 * Turns the JSON manifest into lookups of which packages a package needs, and writes it back. Read
 * checks the whole document before any manifest exists, then the constructor lower-cases the
 * names, indexes them and works out the full dependency list of each package. Nothing shown here
 * changes those tables afterwards, so the lookups only lower-case the query and return references
 * into them. RegisterReader connects Read to the asset system, which is how a package can hand out
 * a manifest as an ordinary asset.
 */
#include "res/PackageManifest.h"

#include <algorithm>
#include <functional>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/assets/AssetReaders.h"
#include "engine/assets/ResourceName.h"

namespace coil {
namespace {

// The lookups return references, so an unknown package needs an empty list that outlives the call.
const std::vector<std::string>& Empty() {
  static const std::vector<std::string> empty;
  return empty;
}

}  // namespace

// Names must be lower-cased and indexed in full before the second loop starts, because the walk
// looks dependencies up by their lower-case name and may reach packages listed later.
PackageManifest::PackageManifest(std::string name, std::vector<Package> packages)
    : Asset(std::move(name)), m_packages(std::move(packages)) {
  for (std::size_t i = 0; i < m_packages.size(); ++i) {
    Package& package = m_packages[i];
    package.name = ResourceName::ToLower(package.name);
    for (std::string& dependency : package.dependencies) dependency = ResourceName::ToLower(dependency);
    // For a repeated name emplace keeps the first position, so lookups answer from the first
    // entry.
    m_index.emplace(package.name, i);
  }
  // Depth-first through the direct dependencies, appending each package
  // after its own dependencies.
  m_allDependencies.resize(m_packages.size());
  // For example, if a needs b and c, and b needs c, the walk from a appends c, then b, and skips
  // the second visit to c, which gives [c, b].
  for (std::size_t i = 0; i < m_packages.size(); ++i) {
    std::vector<std::string>& order = m_allDependencies[i];
    // Fresh for each starting package, since every list must be complete by itself.
    std::vector<char> state(m_packages.size(), 0);  // 0 new, 1 on the path, 2 done
    // A std::function because the lambda has to call itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
      const auto found = m_index.find(name);
      // An unknown name has no slot in state, so the search through order is what keeps it from
      // being listed twice.
      if (found == m_index.end()) {
        // A dependency the manifest does not describe is still loaded.
        if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
        return;
      }
      // Both nonzero states stop here: 2 avoids a duplicate, 1 cuts a cycle. With a and b needing
      // each other, the list of a is [b] and the list of b is [a].
      if (state[found->second] != 0) return;
      state[found->second] = 1;
      for (const std::string& dependency : m_packages[found->second].dependencies) visit(dependency);
      state[found->second] = 2;
      // The starting package is left out of its own list; callers load it separately, after its
      // dependencies.
      if (found->second != i) order.push_back(name);
    };
    visit(m_packages[i].name);
  }
}

// Returns null with error filled in at the first problem, so a partly read manifest never gets
// out.
std::shared_ptr<PackageManifest> PackageManifest::Read(std::string name, std::span<const std::uint8_t> json,
                                                       std::string& error) {
  rapidjson::Document document;
  // The iterative parser keeps its nesting state off the call stack, so deeply nested input cannot
  // exhaust it. The size is passed because the span need not end in a null character.
  document.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(json.data()), json.size());
  if (document.HasParseError()) {
    error = std::string("the manifest is not valid JSON: ") + rapidjson::GetParseError_En(document.GetParseError());
    return nullptr;
  }
  const auto fail = [&](std::string message) {
    error = "the manifest " + std::move(message);
    return nullptr;
  };
  if (!document.IsObject() || !document.HasMember("packages") || !document["packages"].IsArray()) {
    return fail("has no \"packages\" list");
  }
  // A missing format is accepted. With kFormat at 1, the integer 1 passes, while 2 or the string
  // "1" is refused.
  if (document.HasMember("format") && (!document["format"].IsInt() || document["format"].GetInt() > kFormat)) {
    return fail("has a format newer than " + std::to_string(kFormat));
  }
  std::vector<Package> packages;
  for (const auto& entry : document["packages"].GetArray()) {
    if (!entry.IsObject() || !entry.HasMember("name") || !entry["name"].IsString()) {
      return fail("has a package without a \"name\"");
    }
    Package package;
    package.name = entry["name"].GetString();
    // A package without this member simply has no dependencies, but a member of the wrong type
    // rejects the whole manifest.
    if (entry.HasMember("dependencies")) {
      const auto& dependencies = entry["dependencies"];
      if (!dependencies.IsArray()) return fail("lists the dependencies of \"" + package.name + "\" wrongly");
      for (const auto& dependency : dependencies.GetArray()) {
        if (!dependency.IsString()) return fail("lists the dependencies of \"" + package.name + "\" wrongly");
        package.dependencies.emplace_back(dependency.GetString());
      }
    }
    packages.push_back(std::move(package));
  }
  return std::make_shared<PackageManifest>(std::move(name), std::move(packages));
}

// Writes only the direct dependencies, as Read rebuilds the full lists from them. Names come out
// in the lower case the constructor gave them.
std::string PackageManifest::ToJson() const {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("format");
  writer.Int(kFormat);
  writer.Key("packages");
  writer.StartArray();
  for (const Package& package : m_packages) {
    writer.StartObject();
    writer.Key("name");
    writer.String(package.name.c_str(), static_cast<rapidjson::SizeType>(package.name.size()));
    writer.Key("dependencies");
    writer.StartArray();
    for (const std::string& dependency : package.dependencies) {
      writer.String(dependency.c_str(), static_cast<rapidjson::SizeType>(dependency.size()));
    }
    writer.EndArray();
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

void PackageManifest::RegisterReader() {
  // Lets RegisterResComponents run repeatedly without registering the kind twice.
  if (AssetReaders::Has(kKind)) return;
  AssetReaders::Register(kKind, [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
    return Read(source.name, source.bytes, error);
  });
}

std::vector<std::string> PackageManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  names.reserve(m_packages.size());
  for (const Package& package : m_packages) names.push_back(package.name);
  return names;
}

bool PackageManifest::Has(std::string_view package) const {
  return m_index.contains(ResourceName::ToLower(package));
}

// The reference points into this manifest and is valid only as long as the manifest lives.
const std::vector<std::string>& PackageManifest::GetAllDependencies(std::string_view package) const {
  const auto found = m_index.find(ResourceName::ToLower(package));
  return found == m_index.end() ? Empty() : m_allDependencies[found->second];
}

const std::vector<std::string>& PackageManifest::GetDirectDependencies(std::string_view package) const {
  const auto found = m_index.find(ResourceName::ToLower(package));
  return found == m_index.end() ? Empty() : m_packages[found->second].dependencies;
}

}  // namespace coil
