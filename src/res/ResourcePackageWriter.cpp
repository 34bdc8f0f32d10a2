/*
 * Collects assets in memory and writes them out as one ZIP package. AddAsset checks each asset and
 * queues it; Write generates the JSON listing from the queue, adds it and the assets to a
 * temporary archive, then renames that over the target. libzip reads the queued buffers only when
 * the archive is closed, so they have to stay unchanged until then. Write leaves the queue as it
 * is and can be called again.
 */
#include "res/ResourcePackageWriter.h"

#include <algorithm>
#include <filesystem>

#include <zip.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/assets/ResourceName.h"
#include "res/ResourcePackage.h"
#include "res/ZipUtility.h"

namespace fs = std::filesystem;

namespace coil {
namespace {

// These formats are compressed already, so deflating them again would cost time for little gain.
// "icon.png" is stored as it is, while "icon.json" is deflated.
bool IsCompressed(std::string_view name) {
  for (const std::string_view extension : {".png", ".jpg", ".jpeg", ".ogg", ".mp3"}) {
    if (name.ends_with(extension)) return true;
  }
  return false;
}

bool AddEntry(zip* archive, const std::string& name, const void* data, std::size_t size, std::string& error) {
  // The data is borrowed, not copied: the zero keeps libzip from freeing it, and the caller must
  // keep it alive until zip_close.
  zip_source_t* source = zip_source_buffer(archive, data, size, 0);
  const zip_int64_t index =
      source != nullptr ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
  if (index < 0) {
    // zip_file_add takes over the source only on success, so a failed call leaves it to be freed
    // here.
    if (source != nullptr) zip_source_free(source);
    error = "cannot add \"" + name + "\": " + zip_strerror(archive);
    return false;
  }
  const auto entry = static_cast<zip_uint64_t>(index);
  // The fixed date replaces the current time, which would otherwise make each build of the same
  // input differ.
  if (zip_file_set_mtime(archive, entry, ZipUtility::EntryDate(), 0) != 0 ||
      zip_set_file_compression(archive, entry, IsCompressed(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6) != 0) {
    error = "cannot add \"" + name + "\": " + zip_strerror(archive);
    return false;
  }
  return true;
}

}  // namespace

ResourcePackageWriter::ResourcePackageWriter(std::string packageName)
    : m_name(ResourceName::ToLower(packageName)) {}

bool ResourcePackageWriter::AddAsset(std::string assetName, std::string kind, std::string resourceName,
                                     std::vector<std::uint8_t> data,
                                     std::optional<std::vector<std::uint8_t>> settings, std::string& error) {
  if (!ResourceName::IsSafe(assetName) || assetName == ResourcePackage::kListingEntry) {
    error = "\"" + assetName + "\" cannot name an asset";
    return false;
  }
  if (kind.empty()) {
    error = "the asset \"" + assetName + "\" has no kind";
    return false;
  }
  // Compares without case because ResourcePackage finds names that way. The implied settings names
  // count too: "ui/a" with settings also occupies "ui/a.json", so an asset of that name is refused
  // whichever of the two is added first.
  const auto clash = [&](const Pending& other) {
    return ResourceName::EqualsIgnoreCase(other.name, assetName) ||
           (other.settings && ResourceName::EqualsIgnoreCase(other.name + ".json", assetName)) ||
           (settings && ResourceName::EqualsIgnoreCase(assetName + ".json", other.name));
  };
  if (std::any_of(m_assets.begin(), m_assets.end(), clash)) {
    error = "the package \"" + m_name + "\" already holds \"" + assetName + "\"";
    return false;
  }
  m_assets.push_back({std::move(assetName), std::move(kind), std::move(resourceName), std::move(data),
                      std::move(settings)});
  return true;
}

// Assets appear in the order they were added, so the first one added becomes the package's main
// asset. One texture gives
// {"format":1,"name":"ui","assets":[{"name":"a.png","kind":"Texture","resource":"UI/A","settings":false}]}.
std::string ResourcePackageWriter::Listing() const {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  const auto string = [&](const std::string& text) {
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
  };
  writer.StartObject();
  writer.Key("format");
  writer.Int(ResourcePackage::kFormat);
  writer.Key("name");
  string(m_name);
  writer.Key("assets");
  writer.StartArray();
  for (const Pending& asset : m_assets) {
    writer.StartObject();
    writer.Key("name");
    string(asset.name);
    writer.Key("kind");
    string(asset.kind);
    writer.Key("resource");
    string(asset.resource);
    writer.Key("settings");
    // Settings that are present but empty still count as true, matching Write, which then adds an
    // empty ".json" entry.
    writer.Bool(asset.settings.has_value());
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool ResourcePackageWriter::Write(const std::string& path, std::string& error) const {
  std::error_code ignored;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ignored);
  // The temporary file sits beside the target, so the rename stays within one folder, and a
  // leftover from an interrupted run is removed first. Errors ignored here surface when the
  // archive is opened or closed.
  const std::string temporary = path + ".part";
  fs::remove(temporary, ignored);

  int code = 0;
  zip* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, code);
    error = "cannot create \"" + path + "\": " + zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return false;
  }
  // Held in a local until the end of the function because the archive borrows its characters.
  const std::string listing = Listing();
  bool ok = AddEntry(archive, std::string(ResourcePackage::kListingEntry), listing.data(), listing.size(), error);
  for (const Pending& asset : m_assets) {
    if (!ok) break;
    ok = AddEntry(archive, asset.name, asset.data.data(), asset.data.size(), error) &&
         (!asset.settings ||
          AddEntry(archive, asset.name + ".json", asset.settings->data(), asset.settings->size(), error));
  }
  if (!ok) {
    zip_discard(archive);
    fs::remove(temporary, ignored);
    return false;
  }
  // Compression and file output happen inside zip_close. When it fails the archive remains
  // allocated, so its message can be read and it must then be discarded.
  if (zip_close(archive) != 0) {
    error = "cannot write \"" + path + "\": " + zip_strerror(archive);
    zip_discard(archive);
    fs::remove(temporary, ignored);
    return false;
  }
  std::error_code renameError;
  // Until this succeeds, an existing package at the target has not been touched.
  fs::rename(temporary, target, renameError);
  if (renameError) {
    error = "cannot replace \"" + path + "\": " + renameError.message();
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace coil
