/*
 * Builds animation clips and animator controllers from JSON assets. Both readers parse the file
 * into an object, check the required values first, then create the asset and fill it entry by
 * entry, resolving sprites and clips by name. A malformed value sets the error text and returns
 * null, which drops the partly filled asset with its local pointer.
 */
#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"
#include "engine/assets/EngineAssetReaders.h"
#include "engine/assets/JsonValues.h"

namespace coil::detail {
namespace {

// A parse failure leaves the error text to json::ParseFile; only a well-formed file whose root is
// not an object gets its message here.
bool ParseObject(const AssetSource& source, rapidjson::Document& document, std::string& error) {
  if (!json::ParseFile(source.bytes, document, error)) return false;
  if (!document.IsObject()) {
    error = "the file is not a JSON object";
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<Asset> ReadAnimationClip(const AssetSource& source, std::string& error) {
  rapidjson::Document document;
  if (!ParseObject(source, document, error)) return nullptr;
  const auto* lengthValue = json::Member(document, "length");
  // A missing length and one that does not convert both end as nullopt, so a single check covers
  // them, and the value is read only once it is known to exist.
  const auto length = lengthValue != nullptr ? json::ToFloat(*lengthValue) : std::nullopt;
  if (!length || *length < 0) {
    error = "\"length\" is the clip's length in seconds, 0 or more";
    return nullptr;
  }
  bool loop = false;
  if (const auto* value = json::Member(document, "loop")) {
    if (!value->IsBool()) {
      error = "\"loop\" is true or false";
      return nullptr;
    }
    loop = value->GetBool();
  }
  auto clip = std::make_shared<AnimationClip>(source.name, *length, loop);
  if (const auto* frames = json::Member(document, "frames")) {
    if (!frames->IsArray()) {
      error = "\"frames\" is a list of sprite names";
      return nullptr;
    }
    for (const auto& frame : frames->GetArray()) {
      if (!frame.IsString()) {
        error = "\"frames\" is a list of sprite names";
        return nullptr;
      }
      // Whatever the lookup returns is added as it comes; this reader does not fail on the result.
      // Frames keep the order of the list.
      clip->AddFrame(ResolveReferenceAs<Sprite>(source, AssetKind::Sprite, json::ToStringView(frame), "a frame"));
    }
  }
  if (const auto* events = json::Member(document, "events")) {
    if (!events->IsArray()) {
      error = "\"events\" is a list of {\"time\", \"function\"} objects";
      return nullptr;
    }
    for (const auto& event : events->GetArray()) {
      const auto* time = json::Member(event, "time");
      const auto* function = json::Member(event, "function");
      const auto seconds = time != nullptr ? json::ToFloat(*time) : std::nullopt;
      // One bad event rejects the whole clip, including the frames already added.
      if (!seconds || function == nullptr || !function->IsString()) {
        error = "every event has a \"time\" in seconds and a \"function\" name";
        return nullptr;
      }
      clip->AddEvent({*seconds, std::string(json::ToStringView(*function))});
    }
  }
  return clip;
}

std::shared_ptr<Asset> ReadAnimatorController(const AssetSource& source, std::string& error) {
  rapidjson::Document document;
  if (!ParseObject(source, document, error)) return nullptr;
  const auto* states = json::Member(document, "states");
  if (states == nullptr || !states->IsArray()) {
    error = "\"states\" is a list of {\"name\", \"clip\", \"speed\"} objects";
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>(source.name);
  for (const auto& state : states->GetArray()) {
    const auto* name = json::Member(state, "name");
    // The name is checked first because the later error messages quote it. Repeated names are not
    // looked for here.
    if (name == nullptr || !name->IsString() || name->GetStringLength() == 0) {
      error = "every state has a \"name\"";
      return nullptr;
    }
    const std::string stateName(json::ToStringView(*name));
    // Stays null for a state without a \"clip\" entry, which is accepted.
    std::shared_ptr<AnimationClip> clip;
    if (const auto* clipName = json::Member(state, "clip")) {
      if (!clipName->IsString()) {
        error = "the \"clip\" of the state \"" + stateName + "\" is a clip's resource name";
        return nullptr;
      }
      clip = ResolveReferenceAs<AnimationClip>(source, AssetKind::AnimationClip, json::ToStringView(*clipName),
                                               "the state \"" + stateName + "\"");
    }
    // Used when the state gives no speed; a speed that is present but does not convert is an error
    // instead.
    float speed = 1.0f;
    if (const auto* value = json::Member(state, "speed")) {
      const auto parsed = json::ToFloat(*value);
      if (!parsed) {
        error = "the \"speed\" of the state \"" + stateName + "\" is a number";
        return nullptr;
      }
      speed = *parsed;
    }
    AnimatorState& added = controller->AddState(stateName, std::move(clip), speed);
    // A tag that is not a string is skipped without an error, unlike the other entries. The
    // reference from AddState is used only here, before the next state is added.
    if (const auto* tag = json::Member(state, "tag"); tag != nullptr && tag->IsString()) {
      added.tag = std::string(json::ToStringView(*tag));
    }
  }
  return controller;
}

}  // namespace coil::detail
