/*
 * Keeps a material's clip rectangle in step with the nearest mask above the node. Awake finds
 * material, mask and scroll view in turn, subscribes Clip to the scroll view and clips once at the
 * start; OnDestroy takes the subscription back.
 */
#include "ui/ParticleMask.h"

#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Mask.h"

namespace coil {

void ParticleMask::Awake() {
  if (!mt) {
    if (const auto* particles = GetComponent<ParticleSystem>()) mt = particles->GetMaterial();
  }
  for (const Node* at = GetNode().Parent(); at != nullptr; at = at->Parent()) {
    if (at->GetComponent<UI::Mask>() != nullptr) {
      m_rectTrans = at->GetComponent<UI::RectTransform>();
      break;
    }
  }
  if (const Node* parent = GetNode().Parent()) {
    if (UI::ScrollRect* scroll = parent->GetComponentInParent<UI::ScrollRect>()) {
      // The listener holds a handle instead of this, so a call after the component is gone does
      // nothing.
      const Handle<ParticleMask> self(this);
      m_listener = scroll->OnValueChanged().AddListener([self](Vector2) {
        if (ParticleMask* mask = self.Get()) mask->Clip();
      });
      m_scroll = scroll;
    }
  }
  Clip();
}

void ParticleMask::OnDestroy() {
  if (UI::ScrollRect* scroll = m_scroll.Get()) scroll->OnValueChanged().RemoveListener(m_listener);
}

void ParticleMask::Clip() {
  const UI::RectTransform* rect = m_rectTrans.Get();
  // Without a material or a mask the material's properties stay untouched.
  if (!mt || rect == nullptr) return;
  const auto corners = rect->WorldCorners();
  mt->SetVector(kClipRect, {corners[0].x, corners[0].y, corners[2].x, corners[2].y});
  mt->SetFloat(kUseClipRect, 1.0f);
}

}  // namespace coil
