/*
 * Measures a target rectangle in canvas units and writes its centre and half sizes into the cover
 * image's material. Start calls FocusOn for the target, if one is set; FocusOn needs both the
 * canvas and the cover image and converts each point through WordToCanvasPos.
 */
#include "ui/UIFocusHelper.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/CanvasSpace.h"

namespace coil {

Canvas* UIFocusHelper::canvas() {
  // The root is looked up again only once the handle is dead, so a replaced canvas is found on the
  // next call; without a root the result is null.
  if (!m_canvas.IsAlive()) {
    if (Node* root = GetEngine().Find(kUIRootPath)) m_canvas = root->GetComponent<Canvas>();
  }
  return m_canvas.Get();
}

Camera* UIFocusHelper::UICamera() {
  Canvas* root = canvas();
  return root != nullptr ? Camera::Of(root->GetNode()) : nullptr;
}

Vector2 UIFocusHelper::WordToCanvasPos(const Canvas& canvas, const Vector3& point) {
  const auto* rect = canvas.GetComponent<UI::RectTransform>();
  Vector2 local{point.x, point.y};
  if (rect != nullptr) UI::CanvasSpace::ScreenToLocal(*rect, {point.x, point.y}, local);
  return local;
}

void UIFocusHelper::Start() {
  if (const UI::Image* image = m_target.Get()) {
    if (const auto* rect = image->GetComponent<UI::RectTransform>()) FocusOn(*rect);
  }
}

void UIFocusHelper::FocusOn(const UI::RectTransform& targetRect) {
  const Canvas* root = canvas();
  const UI::Image* cover = m_coverImage.Get();
  if (root == nullptr || cover == nullptr) return;
  m_corners = targetRect.WorldCorners();
  // Corner 0 is shared by both sides measured; corner 2, opposite it, is not needed.
  const Vector3& bottomLeft = m_corners[0];
  const Vector3& topLeft = m_corners[1];
  const Vector3& bottomRight = m_corners[3];
  const Vector2 bl = WordToCanvasPos(*root, bottomLeft);
  // A side from x -100 to x 300 in canvas units is 400 long and gives 200.
  m_offsetX = Vector2::Distance(bl, WordToCanvasPos(*root, bottomRight)) * 0.5f;
  m_offsetY = Vector2::Distance(bl, WordToCanvasPos(*root, topLeft)) * 0.5f;
  const Vector3 middle{bottomLeft.x + (bottomRight.x - bottomLeft.x) * 0.5f,
                       bottomLeft.y + (topLeft.y - bottomLeft.y) * 0.5f, 0.0f};
  const Vector2 centre = WordToCanvasPos(*root, middle);
  m_material = cover->GetMaterial();
  // The offsets are already stored by now, so offsetX and offsetY are current even without a
  // material.
  if (!m_material) return;
  m_material->SetVector(kCenter, {centre.x, centre.y, 0.0f, 0.0f});
  m_material->SetFloat(kSliderX, m_offsetX);
  m_material->SetFloat(kSliderY, m_offsetY);
}

}  // namespace coil
