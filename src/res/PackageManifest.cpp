#include "res/PackageManifest.h"

#include <algorithm>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/JsonParse.h"
#include "engine/assets/AssetReaders.h"
#include "engine/assets/ResourceName.h"

namespace coil {
namespace {

// The lookups return references, so an unknown package needs an empty list that outlives the call.
const std::vector<std::string>& Empty() {
  static const std::vector<std::string> empty;
  return empty;
}

// A cycle longer than this is shown by its first names and its length.
constexpr std::size_t kCycleNamesShown = 8;

enum class Visit : std::uint8_t { New, OnPath, Done };

struct Step {
  std::size_t node;
  std::size_t nextEdge;
};

// Depth first from start through a graph whose node n has the edges
// edges[firstEdge[n]] up to edges[firstEdge[n + 1]], iteratively, in edge
// order: done(node) once everything the node reaches is done; closes(path,
// node) for an edge back to a node on the path, which stops the walk when
// it answers true. Nodes already visited are passed over.
template <typename Done, typename Closes>
bool Walk(const std::vector<std::size_t>& firstEdge, const std::vector<std::size_t>& edges, std::size_t start,
          std::vector<Visit>& visits, std::vector<Step>& path, Done done, Closes closes) {
  if (visits[start] != Visit::New) return false;
  visits[start] = Visit::OnPath;
  path.assign(1, Step{start, firstEdge[start]});
  while (!path.empty()) {
    Step& step = path.back();
    if (step.nextEdge == firstEdge[step.node + 1]) {
      visits[step.node] = Visit::Done;
      done(step.node);
      path.pop_back();
      continue;
    }
    const std::size_t next = edges[step.nextEdge++];
    if (visits[next] == Visit::OnPath && closes(path, next)) return true;
    if (visits[next] != Visit::New) continue;
    visits[next] = Visit::OnPath;
    path.push_back(Step{next, firstEdge[next]});
  }
  return false;
}

}  // namespace

PackageManifest::PackageManifest(std::string name, std::vector<Package> packages)
    : Asset(std::move(name)), m_packages(std::move(packages)) {
  for (std::size_t i = 0; i < m_packages.size(); ++i) {
    Package& package = m_packages[i];
    package.name = ResourceName::ToLower(package.name);
    for (std::string& dependency : package.dependencies) dependency = ResourceName::ToLower(dependency);
    m_index.emplace(package.name, i);
  }
  std::map<std::string, Node, std::less<>> undescribed;
  m_firstEdge.reserve(m_packages.size());
  for (const Package& package : m_packages) {
    m_firstEdge.push_back(m_edges.size());
    for (const std::string& dependency : package.dependencies) {
      if (const auto found = m_index.find(dependency); found != m_index.end()) {
        m_edges.push_back(found->second);
        continue;
      }
      // A dependency the manifest does not describe is still loaded.
      const auto [entry, added] = undescribed.emplace(dependency, m_packages.size() + m_undescribed.size());
      if (added) m_undescribed.push_back(dependency);
      m_edges.push_back(entry->second);
    }
  }
  // Undescribed dependencies need nothing themselves.
  m_firstEdge.resize(NodeCount() + 1, m_edges.size());
}

std::size_t PackageManifest::NodeCount() const { return m_packages.size() + m_undescribed.size(); }

const std::string& PackageManifest::NameOf(Node node) const {
  return node < m_packages.size() ? m_packages[node].name : m_undescribed[node - m_packages.size()];
}

std::string PackageManifest::FindCycle() const {
  std::vector<Visit> visits(NodeCount(), Visit::New);
  std::vector<Step> path;
  std::string cycle;
  const auto closes = [&](const std::vector<Step>& onPath, Node next) {
    const auto first = std::find_if(onPath.begin(), onPath.end(), [next](const Step& s) { return s.node == next; });
    const auto length = static_cast<std::size_t>(onPath.end() - first);
    for (std::size_t i = 0; i < length && i < kCycleNamesShown; ++i) cycle += "\"" + NameOf(first[i].node) + "\" -> ";
    cycle += length > kCycleNamesShown ? "... (" + std::to_string(length) + " packages)" : "\"" + NameOf(next) + "\"";
    return true;
  };
  for (Node root = 0; root < m_packages.size(); ++root) {
    if (Walk(m_firstEdge, m_edges, root, visits, path, [](Node) {}, closes)) break;
  }
  return cycle;
}

std::shared_ptr<PackageManifest> PackageManifest::Read(std::string name, std::span<const std::uint8_t> text,
                                                       std::string& error) {
  rapidjson::Document document;
  json::ParseError fault;
  if (!json::Parse(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), document, fault)) {
    error = "the manifest is not valid JSON: " + json::Describe(fault);
    return nullptr;
  }
  const auto fail = [&](std::string message) {
    error = "the manifest " + std::move(message);
    return nullptr;
  };
  if (!document.IsObject() || !document.HasMember("packages") || !document["packages"].IsArray()) {
    return fail("has no \"packages\" list");
  }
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
  auto manifest = std::make_shared<PackageManifest>(std::move(name), std::move(packages));
  if (std::string cycle = manifest->FindCycle(); !cycle.empty()) return fail("has a dependency cycle: " + cycle);
  return manifest;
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

std::vector<std::string> PackageManifest::GetAllDependencies(std::string_view package) const {
  std::vector<std::string> order;
  const auto found = m_index.find(ResourceName::ToLower(package));
  if (found == m_index.end()) return order;
  const Node start = found->second;
  std::vector<Visit> visits(NodeCount(), Visit::New);
  std::vector<Step> path;
  // A package met again while it is on the path closes a cycle, which is cut there.
  Walk(
      m_firstEdge, m_edges, start, visits, path,
      [&](Node node) {
        if (node != start) order.push_back(NameOf(node));
      },
      [](const std::vector<Step>&, Node) { return false; });
  return order;
}

const std::vector<std::string>& PackageManifest::GetDirectDependencies(std::string_view package) const {
  const auto found = m_index.find(ResourceName::ToLower(package));
  return found == m_index.end() ? Empty() : m_packages[found->second].dependencies;
}

}  // namespace coil
