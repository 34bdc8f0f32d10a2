/*
 * Opens a ZIP archive through libzip, parses its listing once and then reads assets on demand.
 * OpenFile and OpenMemory meet in Open, which hands out a package only after ReadListing succeeds.
 * LoadAsset and LoadByResource pick a listing entry and pass it to LoadEntry, which reads the
 * bytes and runs the reader for the entry's kind. A reader's references come back through
 * PackageResolver into LoadByResource, so loads can nest; m_loaded holds finished assets and
 * m_reading the names in progress. After Unload the listing still answers, but nothing more is
 * read from the archive.
 */
#include "res/ResourcePackage.h"

#include <algorithm>

#include <zip.h>
#include <rapidjson/document.h>

#include "engine/EngineLog.h"
#include "engine/JsonParse.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/assets/AssetLifetime.h"
#include "engine/assets/AssetReaders.h"
#include "engine/assets/ResourceName.h"
#include "res/ZipHandles.h"

namespace coil {
namespace {

// Reading starts with a buffer of the recorded size up to this much; a
// larger entry grows it as its bytes arrive.
constexpr std::uint64_t kMaxReserve = std::uint64_t{64} << 20;

// Shared by all packages. ReadEntry asks for it on each call, so a change also applies to packages
// that are already open.
std::uint64_t g_maxEntrySize = ResourcePackage::kDefaultMaxEntrySize;

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // Copied into a std::string because zip_error_fini releases the text that the error object owns.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Resolves references of the package's assets: the package first, then the fallback.
class PackageResolver : public AssetResolver {
public:
  // Lives on LoadEntry's stack for one read. The fallback may be null, in which case the search
  // ends with the package.
  PackageResolver(ResourcePackage& package, AssetResolver* fallback) : m_package(package), m_fallback(fallback) {}
  std::shared_ptr<Asset> Resolve(AssetKind kind, std::string_view name) override {
    return m_package.LoadByResource(kind, name, m_fallback);
  }

private:
  ResourcePackage& m_package;
  AssetResolver* m_fallback;
};

}  // namespace

std::shared_ptr<ResourcePackage> ResourcePackage::OpenFile(const std::string& path, std::string& error) {
  int code = 0;
  zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) {
    error = "cannot open the package \"" + path + "\": " + ZipErrorText(code);
    return nullptr;
  }
  return Open(archive, {}, error);
}

std::shared_ptr<ResourcePackage> ResourcePackage::OpenMemory(std::vector<std::uint8_t> bytes, std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  // The source reads the bytes in place; they move into the package with it.
  const std::uint8_t* data = bytes.data();
  // The zero tells libzip not to free the buffer, which stays the vector's. Moving the vector
  // later keeps its heap block in place, so the source's pointer remains valid inside the package.
  zip_source_t* source = zip_source_buffer_create(data, bytes.size(), 0, &zipError);
  zip* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &zipError) : nullptr;
  if (archive == nullptr) {
    error = std::string("cannot open the package from memory: ") + zip_error_strerror(&zipError);
    // An archive that opens takes over the source; after a failure it is still ours to free. It is
    // null when creating the source was what failed.
    if (source != nullptr) zip_source_free(source);
    zip_error_fini(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  return Open(archive, std::move(bytes), error);
}

std::shared_ptr<ResourcePackage> ResourcePackage::Open(zip* archive, std::vector<std::uint8_t> memory,
                                                       std::string& error) {
  // The constructor is private, which rules out make_shared. The package owns the archive before
  // the listing is read, so a failure below closes it through the destructor.
  std::shared_ptr<ResourcePackage> package(new ResourcePackage());
  package->m_archive = archive;
  package->m_memory = std::move(memory);
  if (!package->ReadListing(error)) return nullptr;
  return package;
}

std::uint64_t ResourcePackage::MaxEntrySize() { return g_maxEntrySize; }

void ResourcePackage::SetMaxEntrySize(std::uint64_t bytes) { g_maxEntrySize = bytes; }

ResourcePackage::~ResourcePackage() {
  // Closes without writing anything back. Members are destroyed only after this body, so m_memory
  // is still there while the archive that reads from it is closed.
  if (m_archive != nullptr) zip_discard(m_archive);
}

// Needs an open archive, which the load methods check with IsUnloaded. After a failure bytes may
// hold part of the entry, so callers use it only when the answer is true.
bool ResourcePackage::ReadEntry(std::string_view entry, std::vector<std::uint8_t>& bytes, std::string& error) const {
  const std::string name(entry);
  zip_stat_t stat;
  zip_stat_init(&stat);
  // Without flags the name must match exactly, including case. Find is more lenient, but its
  // callers pass on the spelling of the listing, not the one asked for.
  const zip_int64_t index = zip_name_locate(m_archive, name.c_str(), 0);
  if (index < 0 || zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
    error = "the entry \"" + name + "\" is missing";
    return false;
  }
  const std::string where = "the entry \"" + name + "\" ";
  const std::uint64_t limit = MaxEntrySize();
  const bool recorded = (stat.valid & ZIP_STAT_SIZE) != 0;
  // Refused before anything is reserved or decompressed.
  if (recorded && stat.size > limit) {
    error = where + "records " + std::to_string(stat.size) + " bytes, more than the " + std::to_string(limit) +
            " an entry may hold";
    return false;
  }
  if (!ZipEncryptionReadable(stat)) {
    error = where + "is enciphered with a method that cannot be read";
    return false;
  }
  ZipEntryFile file(zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0));
  if (!file) {
    error = where + "cannot be opened: " + zip_strerror(m_archive);
    return false;
  }
  // The recorded size may be a lie: what arrives is checked against it.
  const std::uint64_t expected = recorded ? stat.size : limit;
  bytes.clear();
  // A recorded 200 MiB reserves only 64 MiB at first; the rest is allocated as data really
  // arrives.
  bytes.reserve(static_cast<std::size_t>(std::min(expected, kMaxReserve)));
  std::uint8_t chunk[16384];
  zip_int64_t read = 0;
  while ((read = zip_fread(file.get(), chunk, sizeof chunk)) > 0) {
    // Comparing with the remainder cannot wrap around, because bytes never grows past expected.
    // With 20000 expected and 16384 already read, 3616 more bytes pass and 3617 are refused.
    if (static_cast<std::uint64_t>(read) > expected - bytes.size()) {
      error = where + (recorded ? "holds more than the " + std::to_string(expected) + " bytes it records"
                                : "holds more than the " + std::to_string(limit) + " bytes an entry may hold");
      return false;
    }
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
  // Zero ends the loop at the end of the entry; a negative count is a read error and must not pass
  // for the end.
  if (read < 0) {
    error = where + "cannot be read: " + zip_file_strerror(file.get());
    return false;
  }
  if (recorded && bytes.size() != stat.size) {
    error = where + "holds " + std::to_string(bytes.size()) + " bytes, fewer than the " + std::to_string(stat.size) +
            " it records";
    return false;
  }
  return true;
}

// Fills m_name and m_assets. A false answer makes Open drop the whole package, so a partly filled
// list is never handed out. "format" and "name" may be absent, while "assets" is required.
bool ResourcePackage::ReadListing(std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadEntry(kListingEntry, bytes, error)) {
    error = "not a resource package: " + error;
    return false;
  }
  rapidjson::Document listing;
  json::ParseError fault;
  if (!json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), listing, fault)) {
    error = "the package listing is not valid JSON: " + json::Describe(fault);
    return false;
  }
  if (!listing.IsObject()) {
    error = "the package listing is not a JSON object";
    return false;
  }
  // With kFormat at 1, a listing with format 1 or none passes, while 2 or the string "1" is
  // refused.
  if (listing.HasMember("format") && (!listing["format"].IsInt() || listing["format"].GetInt() > kFormat)) {
    error = "the package has a format newer than " + std::to_string(kFormat);
    return false;
  }
  if (listing.HasMember("name") && listing["name"].IsString()) {
    m_name = ResourceName::ToLower(listing["name"].GetString());
  }
  if (!listing.HasMember("assets") || !listing["assets"].IsArray()) {
    error = "the package listing has no \"assets\" list";
    return false;
  }
  for (const auto& item : listing["assets"].GetArray()) {
    // Yields an empty string for a missing key, a value that is no string, or an item that is no
    // object. Such an item therefore fails the name check below, before HasMember is called on it
    // directly.
    const auto text = [&](const char* key) -> std::string {
      return item.IsObject() && item.HasMember(key) && item[key].IsString() ? item[key].GetString() : std::string();
    };
    AssetEntry entry{text("name"), text("kind"), text("resource"), false};
    if (entry.name.empty() || entry.kind.empty()) {
      error = "the package listing has an asset without a \"name\" or \"kind\"";
      return false;
    }
    if (item.HasMember("settings") && item["settings"].IsBool()) entry.settings = item["settings"].GetBool();
    // Listing order is kept: the first name is the main asset, and lookups take the first match.
    m_assets.push_back(std::move(entry));
  }
  return true;
}

std::vector<std::string> ResourcePackage::GetAllAssetNames() const {
  std::vector<std::string> names;
  names.reserve(m_assets.size());
  for (const AssetEntry& entry : m_assets) names.push_back(entry.name);
  return names;
}

// An exact match anywhere in the list beats one that differs in case: with "A.png" listed before
// "a.png", asking for "a.png" finds the second. The pointer leads into m_assets, which does not
// change once the package is open.
const ResourcePackage::AssetEntry* ResourcePackage::Find(std::string_view assetName) const {
  for (const AssetEntry& entry : m_assets) {
    if (entry.name == assetName) return &entry;
  }
  for (const AssetEntry& entry : m_assets) {
    if (ResourceName::EqualsIgnoreCase(entry.name, assetName)) return &entry;
  }
  return nullptr;
}

bool ResourcePackage::Contains(std::string_view assetName) const { return Find(assetName) != nullptr; }

std::shared_ptr<Asset> ResourcePackage::LoadAsset(std::string_view assetName, AssetResolver* fallback) {
  if (IsUnloaded()) return nullptr;
  const AssetEntry* entry = Find(assetName);
  return entry != nullptr ? LoadEntry(*entry, fallback) : nullptr;
}

std::shared_ptr<Asset> ResourcePackage::LoadByResource(AssetKind kind, std::string_view resourceName,
                                                       AssetResolver* fallback) {
  if (!IsUnloaded()) {
    const std::string_view kindName = AssetKindName(kind);
    for (const AssetEntry& entry : m_assets) {
      // Resource names compare exactly, unlike asset names in Find.
      if (entry.resource != resourceName) continue;
      // The first entry of the right kind settles the answer, even when it fails to load and
      // yields null; the fallback is not asked then.
      if (entry.kind == kindName) return LoadEntry(entry, fallback);
      // A sprite listed before a texture of the same resource name supplies the texture. If the
      // sprite cannot be loaded, the loop goes on to later entries.
      if (kind == AssetKind::Texture && entry.kind == AssetKindName(AssetKind::Sprite)) {
        if (auto sprite = std::dynamic_pointer_cast<Sprite>(LoadEntry(entry, fallback))) return sprite->GetTexture();
      }
    }
  }
  // An unloaded package skips its own list and only passes the request on.
  return fallback != nullptr ? fallback->Resolve(kind, resourceName) : nullptr;
}

std::shared_ptr<Asset> ResourcePackage::LoadEntry(const AssetEntry& entry, AssetResolver* fallback) {
  // Only successful loads are stored, so a failed asset is read, and its failure logged, again on
  // the next request.
  if (const auto loaded = m_loaded.find(entry.name); loaded != m_loaded.end()) return loaded->second;
  const std::string where = "ResourcePackage \"" + m_name + "\": \"" + entry.name + "\": ";
  // An asset enters m_loaded only after its reader returns, so that map cannot catch a cycle. If A
  // refers to B and B back to A, the second request for A finds it in m_reading and gets null
  // instead of recursing without end.
  if (std::find(m_reading.begin(), m_reading.end(), entry.name) != m_reading.end()) {
    EngineLog::Error(where + "the asset refers to itself");
    return nullptr;
  }
  std::string error;
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> settings;
  // The suffix follows the full name, so "a.png" has its settings in "a.png.json". Settings that
  // are announced but unreadable fail the whole asset.
  if (!ReadEntry(entry.name, bytes, error) || (entry.settings && !ReadEntry(entry.name + ".json", settings, error))) {
    EngineLog::Error(where + error);
    return nullptr;
  }
  // Exists only during this call, so a reader has to resolve its references before it returns and
  // must not keep the pointer.
  PackageResolver resolver(*this, fallback);
  AssetSource source;
  // The entry name stands in only for what the reader is told. LoadByResource compares the listed
  // field itself and does not find the asset under this substitute.
  const std::string& resource = entry.resource.empty() ? entry.name : entry.resource;
  source.name = std::string(ResourceName::ShortName(resource));
  source.resourceName = resource;
  source.fileName = std::string(ResourceName::ShortName(entry.name));
  source.bytes = bytes;
  source.settings = settings;
  source.resolver = &resolver;
  // Nested loads push and pop inside this pair, so the last name is this entry's own again when
  // the reader returns.
  m_reading.push_back(entry.name);
  std::shared_ptr<Asset> asset = AssetReaders::Read(entry.kind, source, error);
  m_reading.pop_back();
  if (!asset) {
    EngineLog::Error(where + error);
    return nullptr;
  }
  m_loaded.emplace(entry.name, asset);
  return asset;
}

// Assets are marked before m_loaded is cleared, since that map is the only list of them here. A
// second call finds the map empty and the archive null, and does nothing more.
void ResourcePackage::Unload(bool unloadAllLoadedObjects) {
  if (unloadAllLoadedObjects) {
    for (const auto& [name, asset] : m_loaded) {
      AssetLifetime::MarkDestroyed(asset);
      // A sprite's texture is part of it.
      if (const auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) {
        AssetLifetime::MarkDestroyed(sprite->GetTexture());
      }
    }
  }
  m_loaded.clear();
  if (m_archive != nullptr) {
    zip_discard(m_archive);
    m_archive = nullptr;
  }
  // Freed only after the archive is closed, because an archive opened from memory reads these
  // bytes in place. clear alone would keep the capacity, hence the request to shrink.
  m_memory.clear();
  m_memory.shrink_to_fit();
}

}  // namespace coil
