/*
 * Turns a folder of source files into one package file per plan and a last package, "res", that
 * lists the plans with their dependencies. Scan lists the assets, then Planner gives each one to
 * at most one package: the layout claims first, and the name prefixes share out what is left. Both
 * steps write into the same asset vector, which plans refer to by index, so it must not be resized
 * or reordered after Scan. Planner::Check runs before the first package is written, and a fault at
 * any stage is thrown through Fail.
 */
#include "PackageBuilder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

#include <rapidjson/document.h>

#include "engine/JsonParse.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/ResourceName.h"
#include "res/PackageManifest.h"
#include "res/ResourcePackageWriter.h"
#include "res/ZipUtility.h"

namespace fs = std::filesystem;

namespace coil {
namespace {

constexpr std::string_view kLayoutFile = "packages.json";
constexpr std::string_view kAssetFolder = "assets/resources/";
constexpr std::string_view kManifestAsset = "assetbundlemanifest";

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// Opened in binary so that no line endings are translated. An empty file gives an empty vector,
// not an error.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Fail("cannot open \"" + path.string() + "\"");
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) Fail("cannot read \"" + path.string() + "\"");
  return bytes;
}

struct SourceAsset {
  std::string file;        // path below the source folder, "/" separated
  std::string resource;    // resource name
  std::string extension;   // lower case, with the dot; empty when it is part of the resource name
  // Starts as the kind the extension gives; Planner::Claim replaces it when the layout names
  // another.
  std::string kind;
  bool hasSettings = false;
  std::string package;     // empty while unclaimed
};

struct PackagePlan {
  std::string name;
  // Indices into the vector that Scan returned.
  std::vector<std::size_t> assets;
  std::vector<std::string> dependencies;
};

// The kind an extension gives; images are sprites unless the layout says otherwise.
std::optional<AssetKind> KindOfExtension(std::string_view extension) {
  // The order counts: an extension that two kinds share goes to the kind listed first.
  for (AssetKind kind :
       {AssetKind::TextAsset, AssetKind::NodeTemplate, AssetKind::Sprite, AssetKind::Material, AssetKind::AnimationClip,
        AssetKind::AnimatorController, AssetKind::AudioClip, AssetKind::Font}) {
    for (const std::string_view known : AssetKindExtensions(kind)) {
      // An empty known extension is passed over, or files without an extension would match it.
      if (!known.empty() && known == extension) return kind;
    }
  }
  return std::nullopt;
}

// Lists the regular files below source as assets, without the layout file given in skip, settings
// files and names ZipUtility skips.
std::vector<SourceAsset> Scan(const fs::path& source, const std::optional<fs::path>& skip) {
  std::vector<std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file()) continue;
    if (skip && fs::equivalent(it->path(), *skip, error)) continue;
    if (ZipUtility::IsSkippedName(it->path().filename().string())) continue;
    files.push_back(it->path().lexically_relative(source).generic_string());
  }
  if (error) Fail("cannot list \"" + source.string() + "\": " + error.message());
  // Directory order differs between systems; sorting makes the order of assets, and of the
  // packages that prefixes create, depend on the names alone.
  std::sort(files.begin(), files.end());
  const std::set<std::string> all(files.begin(), files.end());

  std::vector<SourceAsset> assets;
  for (const std::string& file : files) {
    // "<file>.json" beside an asset file is that asset's settings.
    if (file.ends_with(".json") && all.contains(file.substr(0, file.size() - 5))) continue;
    SourceAsset asset;
    asset.file = file;
    const std::string extension = ResourceName::ToLower(fs::path(file).extension().string());
    // A known extension is cut off the resource name and kept apart: if ".png" is known,
    // "icons/Star.PNG" becomes "icons/Star" with ".png". The cut uses the lowered extension's
    // size, so ToLower must keep the length. Otherwise the whole file name is the resource name
    // and the file counts as text.
    if (const auto kind = KindOfExtension(extension)) {
      asset.resource = file.substr(0, file.size() - extension.size());
      asset.extension = extension;
      asset.kind = std::string(AssetKindName(*kind));
    } else {
      asset.resource = file;
      asset.kind = std::string(AssetKindName(AssetKind::TextAsset));
    }
    asset.hasSettings = all.contains(file + ".json");
    // One unusable name stops the whole build rather than dropping the file silently.
    if (!ResourceName::IsSafe(asset.resource)) Fail("\"" + file + "\" cannot name a resource");
    assets.push_back(std::move(asset));
  }
  return assets;
}

// The name inside the package: "Ui/Hud" with ".png" gives "assets/resources/ui/hud.png". The
// extension was already lowered by Scan.
std::string AssetName(const SourceAsset& asset) {
  return std::string(kAssetFolder) + ResourceName::ToLower(asset.resource) + asset.extension;
}

std::string Text(const rapidjson::Value& value, const std::string& what) {
  if (!value.IsString()) Fail("the layout's " + what + " is not a string");
  return value.GetString();
}

// A missing key counts as an empty list; a key that holds something other than a list of strings
// is a fault.
std::vector<std::string> Strings(const rapidjson::Value& object, const char* key, const std::string& what) {
  std::vector<std::string> strings;
  if (!object.HasMember(key)) return strings;
  if (!object[key].IsArray()) Fail("the layout's " + what + " is not a list");
  for (const auto& item : object[key].GetArray()) strings.push_back(Text(item, what));
  return strings;
}

// Sorts assets into packages. Call ReadLayout, then ClaimByPrefix, then Check: the prefixes come
// from the layout, and they may only take assets it left unclaimed. It keeps a reference to the
// caller's assets and Check answers a reference to its own plans, so the assets must outlive the
// planner and the planner the use of the plans.
class Planner {
public:
  Planner(std::vector<SourceAsset>& assets) : m_assets(assets) {}

  void ReadLayout(const std::optional<fs::path>& layoutFile) {
    if (!layoutFile) return;
    const auto bytes = ReadFile(*layoutFile);
    rapidjson::Document layout;
    json::ParseError fault;
    const bool parsed =
        json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), layout, fault);
    if (!parsed || !layout.IsObject()) {
      Fail("the layout \"" + layoutFile->string() + "\" is not a JSON object" +
           (parsed ? std::string() : ": " + json::Describe(fault)));
    }
    if (layout.HasMember("prefixes")) {
      // The layout's prefixes replace the default instead of adding to it, so an empty list turns
      // packaging by prefix off.
      m_prefixes.clear();
      for (std::string prefix : Strings(layout, "prefixes", "\"prefixes\"")) {
        prefix = ResourceName::ToLower(prefix);
        // With the slash, "prefabs" matches "prefabs/ui/hud" but not "prefabs_old/ui/hud".
        if (!prefix.ends_with('/')) prefix += '/';
        m_prefixes.push_back(std::move(prefix));
      }
    }
    if (!layout.HasMember("packages")) return;
    if (!layout["packages"].IsArray()) Fail("the layout's \"packages\" is not a list");
    for (const auto& entry : layout["packages"].GetArray()) {
      if (!entry.IsObject() || !entry.HasMember("name")) Fail("a package of the layout has no \"name\"");
      const std::string name = ResourceName::ToLower(Text(entry["name"], "package name"));
      // Entries that repeat a name add to the same plan.
      PackagePlan& plan = Plan(name);
      for (const std::string& dependency : Strings(entry, "dependencies", "dependencies of \"" + name + "\"")) {
        plan.dependencies.push_back(ResourceName::ToLower(dependency));
      }
      // An entry may leave out its assets, for instance to give dependencies to a package that
      // ClaimByPrefix fills later under the same name. If nothing fills it, Check refuses it.
      if (!entry.HasMember("assets")) continue;
      if (!entry["assets"].IsArray()) Fail("the assets of \"" + name + "\" are not a list");
      for (const auto& item : entry["assets"].GetArray()) Claim(name, item);
    }
  }

  // Names a package after the first folder below a prefix: with "prefabs/", the resource
  // "Prefabs/Ui/Menu/Main" goes to "prefabs/ui". The first matching prefix decides.
  void ClaimByPrefix() {
    for (std::size_t i = 0; i < m_assets.size(); ++i) {
      SourceAsset& asset = m_assets[i];
      if (!asset.package.empty()) continue;
      const std::string lower = ResourceName::ToLower(asset.resource);
      for (const std::string& prefix : m_prefixes) {
        if (!lower.starts_with(prefix)) continue;
        const std::size_t slash = lower.find('/', prefix.size());
        // A resource directly under the prefix, such as "prefabs/hud", has no folder to name a
        // package after and stays unpackaged, without trying the other prefixes.
        if (slash == std::string::npos) break;
        asset.package = lower.substr(0, slash);
        Plan(asset.package).assets.push_back(i);
        break;
      }
    }
  }

  std::vector<PackagePlan>& Check() {
    for (const PackagePlan& plan : m_plans) {
      // Build writes the manifest to a file of this name in the same output folder.
      if (plan.name == "res") Fail("the package name \"res\" is kept for the manifest");
      if (!ResourceName::IsSafe(plan.name)) Fail("\"" + plan.name + "\" cannot name a package");
      if (plan.assets.empty()) Fail("the package \"" + plan.name + "\" holds no assets");
      for (const std::string& dependency : plan.dependencies) {
        // The cycle search below dereferences Find for each dependency, so this must hold for all
        // plans before it starts.
        if (Find(dependency) == nullptr) {
          Fail("the package \"" + plan.name + "\" depends on \"" + dependency + "\", which is no package");
        }
      }
    }
    // Depth-first search with three marks: 0 not seen, 1 on the current path, 2 finished. Meeting
    // a 1 again means the path leads back to itself, as with a on b and b on a, or a package that
    // depends on itself.
    std::map<std::string, int> state;
    std::function<void(const PackagePlan&)> visit = [&](const PackagePlan& plan) {
      // The reference survives the recursive calls, since inserting into a std::map does not move
      // its other elements.
      int& mark = state[plan.name];
      if (mark == 2) return;
      if (mark == 1) Fail("the dependencies of \"" + plan.name + "\" form a cycle");
      mark = 1;
      for (const std::string& dependency : plan.dependencies) visit(*Find(dependency));
      state[plan.name] = 2;
    };
    for (const PackagePlan& plan : m_plans) visit(plan);
    return m_plans;
  }

private:
  // Finds the plan or adds an empty one. Adding may move the vector's elements, so a reference
  // from here must not be used after another name is added.
  PackagePlan& Plan(const std::string& name) {
    if (PackagePlan* found = Find(name)) return *found;
    m_plans.push_back({name, {}, {}});
    return m_plans.back();
  }

  // Compares exactly, so names have to be lowered before they get here. Answers null when there is
  // no such plan.
  PackagePlan* Find(const std::string& name) {
    const auto found =
        std::find_if(m_plans.begin(), m_plans.end(), [&](const PackagePlan& p) { return p.name == name; });
    return found == m_plans.end() ? nullptr : &*found;
  }

  // Takes one entry of a package's "assets": a string, or an object with "resource" and an
  // optional "kind" that applies to everything the entry claims.
  void Claim(const std::string& package, const rapidjson::Value& item) {
    std::string pattern;
    std::optional<std::string> kind;
    if (item.IsObject() && item.HasMember("resource")) {
      pattern = Text(item["resource"], "asset of \"" + package + "\"");
      if (item.HasMember("kind")) {
        kind = Text(item["kind"], "kind of \"" + pattern + "\"");
        if (!AssetKindFromName(*kind)) Fail("\"" + *kind + "\" is no asset kind");
      }
    } else {
      pattern = Text(item, "asset of \"" + package + "\"");
    }
    const bool folder = pattern.ends_with('/');
    bool matched = false;
    for (std::size_t i = 0; i < m_assets.size(); ++i) {
      SourceAsset& asset = m_assets[i];
      // A pattern ending in "/" takes everything below that folder; any other must equal the whole
      // resource name. Unlike prefixes, both are compared with case.
      if (folder ? !asset.resource.starts_with(pattern) : asset.resource != pattern) continue;
      if (!asset.package.empty()) {
        // A folder passes over what its own package already holds. So "ui/logo" with its own kind
        // can come before "ui/" and keeps that kind; in the reverse order the single entry fails
        // as claimed twice.
        if (asset.package == package && folder) continue;
        Fail("\"" + asset.resource + "\" is claimed by \"" + asset.package + "\" and \"" + package + "\"");
      }
      asset.package = package;
      if (kind) asset.kind = *kind;
      Plan(package).assets.push_back(i);
      matched = true;
    }
    if (!matched) Fail("\"" + pattern + "\" in the package \"" + package + "\" matches no asset");
  }

  std::vector<SourceAsset>& m_assets;
  std::vector<std::string> m_prefixes{"prefabs/"};
  std::vector<PackagePlan> m_plans;
};

void Write(ResourcePackageWriter& writer, const fs::path& path) {
  std::string error;
  if (!writer.Write(path.string(), error)) Fail(error);
}

}  // namespace

PackageBuilder::Result PackageBuilder::Build(const fs::path& source, const fs::path& output,
                                             const std::optional<fs::path>& layoutFile) {
  std::error_code error;
  if (!fs::is_directory(source, error)) Fail("\"" + source.string() + "\" is not a folder");
  // Links and ".." are resolved on both sides, even where the output does not exist yet, so that
  // the comparison below sees real locations.
  const fs::path root = fs::weakly_canonical(source, error);
  const fs::path relative = fs::weakly_canonical(fs::absolute(output), error).lexically_relative(root);
  // A relative path that starts with ".." lies outside, and an empty one means the two share no
  // root. The source folder itself gives "." and is refused too. Packages written inside the
  // source would be scanned as assets by the next build.
  if (!relative.empty() && *relative.begin() != "..") Fail("the output folder must not lie inside the source folder");

  std::optional<fs::path> layout = layoutFile;
  if (!layout && fs::is_regular_file(source / kLayoutFile, error)) layout = source / kLayoutFile;
  // The layout is passed along so that it does not become a text asset itself.
  std::vector<SourceAsset> assets = Scan(source, layout);

  Planner planner(assets);
  planner.ReadLayout(layout);
  planner.ClaimByPrefix();
  std::vector<PackagePlan>& plans = planner.Check();

  Result result;
  std::vector<PackageManifest::Package> manifest;
  for (const PackagePlan& plan : plans) {
    ResourcePackageWriter writer(plan.name);
    for (const std::size_t index : plan.assets) {
      const SourceAsset& asset = assets[index];
      std::optional<std::vector<std::uint8_t>> settings;
      if (asset.hasSettings) settings = ReadFile(source / (asset.file + ".json"));
      std::string addError;
      if (!writer.AddAsset(AssetName(asset), asset.kind, asset.resource, ReadFile(source / asset.file), settings,
                           addError)) {
        Fail(addError);
      }
    }
    Write(writer, output / plan.name);
    manifest.push_back({plan.name, plan.dependencies});
    ++result.packages;
    result.assets += plan.assets.size();
  }

  ResourcePackageWriter writer("res");
  const std::string json = PackageManifest(std::string(kManifestAsset), manifest).ToJson();
  std::string addError;
  if (!writer.AddAsset(std::string(kManifestAsset), std::string(PackageManifest::kKind), "",
                       std::vector<std::uint8_t>(json.begin(), json.end()), std::nullopt, addError)) {
    Fail(addError);
  }
  Write(writer, output / "res");

  // Reported in the sorted order of Scan.
  for (const SourceAsset& asset : assets) {
    if (asset.package.empty()) result.unpackaged.push_back(asset.resource);
  }
  return result;
}

}  // namespace coil
