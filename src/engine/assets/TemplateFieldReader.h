#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/assets/AssetReaders.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace coil {

// The field values of one component in a node template, as its class's
// decoder reads them. Every accessor answers none for an absent field; a
// present field of the wrong shape records an error, which fails the
// template's load with a message naming the class and the field. Fields no
// decoder asked for are reported as warnings.
class TemplateFieldReader {
public:
  // fields is the component's JSON object (internal to the template reader).
  TemplateFieldReader(const void* fields, std::string_view className, const AssetSource& source);

  const std::string& ClassName() const { return m_className; }

  std::optional<bool> Bool(std::string_view field);
  std::optional<int> Int(std::string_view field);
  std::optional<float> Float(std::string_view field);
  std::optional<std::string> String(std::string_view field);
  // [r, g, b], [r, g, b, a] or "#RRGGBB[AA]".
  std::optional<Color> ColorValue(std::string_view field);
  // [x, y] or [x, y, z].
  std::optional<Vector3> Vector(std::string_view field);
  // A list of strings.
  std::optional<std::vector<std::string>> Strings(std::string_view field);

  // The asset of the kind that the field names by resource name; null when
  // the field is absent or names nothing (warned).
  std::shared_ptr<Asset> AssetRef(std::string_view field, AssetKind kind);
  template <class T>
  std::shared_ptr<T> AssetRefAs(std::string_view field, AssetKind kind) {
    return std::dynamic_pointer_cast<T>(AssetRef(field, kind));
  }
  // The assets a list of resource names refers to; names that find nothing
  // are left out (warned).
  template <class T>
  std::vector<std::shared_ptr<T>> AssetRefsAs(std::string_view field, AssetKind kind) {
    std::vector<std::shared_ptr<T>> assets;
    for (auto& asset : AssetRefs(field, kind)) {
      if (auto typed = std::dynamic_pointer_cast<T>(asset)) assets.push_back(std::move(typed));
    }
    return assets;
  }
  std::vector<std::shared_ptr<Asset>> AssetRefs(std::string_view field, AssetKind kind);

  // Records a fault of a field; the template then fails to load.
  void Fail(std::string_view field, std::string_view expected);
  bool Failed() const { return !m_error.empty(); }
  const std::string& Error() const { return m_error; }
  // Fields present in the template that nothing read.
  std::vector<std::string> UnreadFields() const;

private:
  const void* Find(std::string_view field);

  const void* m_fields;
  std::string m_className;
  const AssetSource& m_source;
  std::vector<std::string> m_read;
  std::string m_error;
};

}  // namespace coil
