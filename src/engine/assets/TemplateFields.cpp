/*
 * Holds the table that maps a component class name to the decoder of its template fields, and
 * fills it for the engine's own components. A decoder runs while a template loads: it reads and
 * checks the fields through a TemplateFieldReader and returns a setter that holds the results.
 * That setter runs later, once per instantiated component, and touches just the properties the
 * template gave. The table is built on the first call of Instance, which also registers the UI
 * components.
 */
#include "engine/assets/TemplateFields.h"

#include <optional>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/assets/UiTemplateFields.h"
#include "engine/ui/UiComponents.h"

namespace coil {
namespace {

// Writes values decoded earlier to a live component. It may run many times for one template, so it
// must not use up what it holds.
template <class T>
using Setter = std::function<void(T&)>;

// The setters below capture by value, since the reader they got their values from is gone by the
// time a tree is built. Captured asset pointers keep those assets alive as long as the template
// holds the setter. Each property is guarded by its own test, so an absent field leaves the
// component's own default in place. A new field needs both a read in the decoder and a guarded
// call in the setter.
void RegisterEngineKinds(TemplateFields& fields) {
  fields.RegisterFor<SpriteRenderer>("SpriteRenderer", [](TemplateFieldReader& f) -> Setter<SpriteRenderer> {
    auto sprite = f.AssetRefAs<Sprite>("sprite", AssetKind::Sprite);
    const auto color = f.ColorValue("color");
    const auto order = f.Int("sortingOrder");
    const auto flipX = f.Bool("flipX");
    const auto flipY = f.Bool("flipY");
    return [=](SpriteRenderer& renderer) {
      if (sprite) renderer.SetSprite(sprite);
      if (color) renderer.SetColor(*color);
      if (order) renderer.SetSortingOrder(*order);
      if (flipX) renderer.SetFlipX(*flipX);
      if (flipY) renderer.SetFlipY(*flipY);
    };
  });

  fields.RegisterFor<Animator>("Animator", [](TemplateFieldReader& f) -> Setter<Animator> {
    // Null when the field is absent, names nothing or names an asset of another type; the
    // animator's controller is then left alone.
    auto controller = f.AssetRefAs<AnimatorController>("controller", AssetKind::AnimatorController);
    const auto speed = f.Float("speed");
    return [=](Animator& animator) {
      if (controller) animator.SetController(controller);
      if (speed) animator.SetSpeed(*speed);
    };
  });

  fields.RegisterFor<Canvas>("Canvas", [](TemplateFieldReader& f) -> Setter<Canvas> {
    const auto order = f.Int("sortingOrder");
    // Stays empty both for an absent field and for an unknown word. The two differ in that the
    // unknown word also records a fault, which makes the load fail.
    std::optional<Canvas::RenderMode> mode;
    if (const auto text = f.String("renderMode")) {
      if (*text == "ScreenSpaceOverlay") {
        mode = Canvas::RenderMode::ScreenSpaceOverlay;
      } else if (*text == "ScreenSpaceCamera") {
        mode = Canvas::RenderMode::ScreenSpaceCamera;
      } else if (*text == "WorldSpace") {
        mode = Canvas::RenderMode::WorldSpace;
      } else {
        // Recording a fault does not leave the decoder. It still returns a setter, and
        // ReadComponent rejects the template afterwards.
        f.Fail("renderMode", "\"ScreenSpaceOverlay\", \"ScreenSpaceCamera\" or \"WorldSpace\"");
      }
    }
    return [=](Canvas& canvas) {
      if (order) canvas.SetSortingOrder(*order);
      if (mode) canvas.SetMode(*mode);
    };
  });

  fields.RegisterFor<ParticleSystem>("ParticleSystem", [](TemplateFieldReader& f) -> Setter<ParticleSystem> {
    const auto max = f.Int("maxParticles");
    // The range is checked at load, so a bad count such as 0 is reported with its class and field
    // instead of reaching SetMaxParticles.
    if (max && (*max <= 0 || *max > ParticleSystem::kMaxParticlesLimit)) f.Fail("maxParticles", "1 to 100000");
    const auto rate = f.Float("emissionRate");
    const auto lifetime = f.Float("lifetime");
    // Written as a negated comparison so that a NaN would be refused along with zero and negative
    // values.
    if (lifetime && !(*lifetime > 0.0f)) f.Fail("lifetime", "a positive number");
    const auto speed = f.Float("startSpeed");
    const auto size = f.Float("startSize");
    const auto spread = f.Float("spread");
    const auto gravity = f.Vector("gravity");
    const auto startColor = f.ColorValue("startColor");
    const auto endColor = f.ColorValue("endColor");
    const auto playOnAwake = f.Bool("playOnAwake");
    auto sprite = f.AssetRefAs<Sprite>("sprite", AssetKind::Sprite);
    auto material = f.AssetRefAs<Material>("material", AssetKind::Material);
    return [=](ParticleSystem& particles) {
      if (max) particles.SetMaxParticles(*max);
      if (rate) particles.SetEmissionRate(*rate);
      if (lifetime) particles.SetLifetime(*lifetime);
      if (speed) particles.SetStartSpeed(*speed);
      if (size) particles.SetStartSize(*size);
      if (spread) particles.SetSpread(*spread);
      // Gravity is read as a general vector and only x and y are used: [0, -9, 4] sets {0, -9}.
      if (gravity) particles.SetGravity({gravity->x, gravity->y});
      if (startColor) particles.SetStartColor(*startColor);
      if (endColor) particles.SetEndColor(*endColor);
      if (playOnAwake) particles.SetPlayOnAwake(*playOnAwake);
      if (sprite) particles.SetSprite(sprite);
      if (material) particles.SetMaterial(material);
    };
  });

  fields.RegisterFor<Camera>("Camera", [](TemplateFieldReader& f) -> Setter<Camera> {
    const auto size = f.Float("orthographicSize");
    // Zero is refused as well as negative sizes; an absent field passes and keeps the camera's own
    // size.
    if (size && *size <= 0) f.Fail("orthographicSize", "a positive number");
    const auto depth = f.Float("depth");
    const auto main = f.Bool("main");
    const auto background = f.ColorValue("backgroundColor");
    const auto clears = f.Bool("clearsBackground");
    return [=](Camera& camera) {
      if (size) camera.SetOrthographicSize(*size);
      if (depth) camera.SetDepth(*depth);
      if (main) camera.SetMain(*main);
      if (background) camera.SetBackgroundColor(*background);
      if (clears) camera.SetClearsBackground(*clears);
    };
  });

  // The fields both 2-D colliders have.
  const auto readCollider = [](TemplateFieldReader& f) {
    const auto offset = f.Vector("offset");
    const auto trigger = f.Bool("isTrigger");
    return [=](Collider2D& collider) {
      if (offset) collider.SetOffset({offset->x, offset->y});
      if (trigger) collider.SetIsTrigger(*trigger);
    };
  };
  // The helper is captured by copy because the stored decoder outlives this function, where the
  // helper is a local.
  fields.RegisterFor<BoxCollider2D>("BoxCollider2D", [readCollider](TemplateFieldReader& f) -> Setter<BoxCollider2D> {
    const auto common = readCollider(f);
    const auto size = f.Vector("size");
    return [=](BoxCollider2D& box) {
      // The shared setter takes a Collider2D reference, so the box is passed as its base class.
      common(box);
      if (size) box.SetSize({size->x, size->y});
    };
  });
  fields.RegisterFor<CircleCollider2D>("CircleCollider2D",
                                       [readCollider](TemplateFieldReader& f) -> Setter<CircleCollider2D> {
                                         const auto common = readCollider(f);
                                         const auto radius = f.Float("radius");
                                         return [=](CircleCollider2D& circle) {
                                           common(circle);
                                           if (radius) circle.SetRadius(*radius);
                                         };
                                       });
}

}  // namespace

// Created on first use; the language makes that initialisation run once even when several threads
// arrive together.
TemplateFields& TemplateFields::Instance() {
  static TemplateFields instance;
  return instance;
}

// The register functions receive the table as an argument. Calling Instance from inside them would
// re-enter the initialisation that is still running. NodeTemplate::Read calls Instance before it
// looks up any class, so that the UI components registered here are found.
TemplateFields::TemplateFields() {
  RegisterUiComponents();
  RegisterEngineKinds(*this);
  RegisterUiTemplateFields(*this);
}

// Registering a class name again replaces its earlier decoder, so the last registration counts.
void TemplateFields::Register(std::string_view className, Decode decode) {
  m_decoders.insert_or_assign(std::string(className), std::move(decode));
}

// Null means that the class has no decoder, which ReadComponent accepts as a component without
// field values to set.
const TemplateFields::Decode* TemplateFields::Find(std::string_view className) const {
  const auto found = m_decoders.find(className);
  return found == m_decoders.end() ? nullptr : &found->second;
}

}  // namespace coil
