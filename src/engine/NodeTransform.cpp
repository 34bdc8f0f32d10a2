// The transform half of Node: local values, the cached world matrix and the
// conversions between local and world space.
#include <cmath>

#include "engine/Node.h"

namespace coil {

// Computes nothing: it flags the subtree, and the next read rebuilds the matrices. Setters change
// the local values and then call this.
void Node::MarkTransformDirty() {
  // A stale node's subtree is stale already, so the walk stops there.
  if (m_worldDirty) return;
  m_worldDirty = true;
  m_inverseDirty = true;
  for (auto& child : m_children) child->MarkTransformDirty();
}

// Brings the parent up to date before clearing this node's flag, so no clean node sits under a
// stale one. The early stop in MarkTransformDirty relies on that.
void Node::RefreshWorld() const {
  if (!m_worldDirty) return;
  const Matrix4x4 local = m_localAboutZOnly ? Matrix4x4::TRSAboutZ(m_localPosition, m_localAngleZ, m_localScale)
                                            : Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
  if (m_parent == nullptr) {
    m_localToWorld = local;
    m_worldRotation = m_localRotation;
    m_worldAboutZOnly = m_localAboutZOnly;
    m_worldAngleZ = m_localAngleZ;
    m_lossyScale = m_localScale;
  } else {
    m_parent->RefreshWorld();
    m_localToWorld = m_parent->m_localToWorld * local;
    // While the whole chain turns about Z alone, angles simply add up. A parent at 350 and a child
    // at 20 store 370 here; EulerAngles wraps it to 10 on reading.
    m_worldAboutZOnly = m_parent->m_worldAboutZOnly && m_localAboutZOnly;
    if (m_worldAboutZOnly) {
      m_worldAngleZ = m_parent->m_worldAngleZ + m_localAngleZ;
      m_worldRotation = Quaternion::AboutZ(m_worldAngleZ);
    } else {
      m_worldAngleZ = 0.0f;
      // Renormalised at each level so that round-off does not build up down a deep hierarchy.
      m_worldRotation = (m_parent->m_worldRotation * m_localRotation).Normalized();
    }
    // Multiplies the scales alone, without regard to rotations in between, so under a rotated,
    // unevenly scaled parent it can differ from the scale in the matrix.
    m_lossyScale = Vector3::Scale(m_parent->m_lossyScale, m_localScale);
  }
  m_worldDirty = false;
  // The inverse is left to WorldToLocalMatrix, so nodes that nobody asks for it do not pay for it.
  m_inverseDirty = true;
}

const Matrix4x4& Node::LocalToWorldMatrix() const {
  RefreshWorld();
  return m_localToWorld;
}

const Matrix4x4& Node::WorldToLocalMatrix() const {
  RefreshWorld();
  if (m_inverseDirty) {
    m_worldToLocal = m_localToWorld.Inverse();
    m_inverseDirty = false;
  }
  return m_worldToLocal;
}

// A null observer clears the callback too, whatever notify is.
void Node::SetLocalPositionObserver(const Object* observer, LocalPositionObserver notify) {
  m_positionObserver = observer;
  m_positionNotify = observer != nullptr ? notify : nullptr;
}

void Node::NotifyPositionObserver() {
  if (Object* observer = m_positionObserver.Get()) {
    m_positionNotify(*observer, *this);
  } else {
    // The observer no longer resolves, so its callback is dropped with it.
    m_positionNotify = nullptr;
  }
}

void Node::SetLocalPosition(const Vector3& position) {
  m_localPosition = position;
  // Marked before LocalPositionChanged, so code reached from there reads the new world position.
  MarkTransformDirty();
  LocalPositionChanged();
}

Vector3 Node::Position() const { return LocalToWorldMatrix().Translation(); }

void Node::SetPosition(const Vector3& position) {
  // The parent's inverse refreshes its own ancestors first, so this is right even when the chain
  // above is stale.
  m_localPosition = m_parent == nullptr ? position : m_parent->WorldToLocalMatrix().MultiplyPoint(position);
  MarkTransformDirty();
  LocalPositionChanged();
}

// Stores the rotation without marking anything dirty; callers do that. It also clears
// m_localEulerAsSet, so setters that keep Euler angles must set that flag after this call.
void Node::SetLocalRotationInternal(const Quaternion& rotation, bool aboutZOnly, float angleZ) {
  m_localRotation = rotation;
  m_localAboutZOnly = aboutZOnly;
  m_localAngleZ = aboutZOnly ? angleZ : 0.0f;
  m_localEulerAsSet = false;
}

void Node::SetLocalRotation(const Quaternion& rotation) {
  const Quaternion q = rotation.Normalized();
  const bool aboutZ = q.IsAboutZOnly();
  SetLocalRotationInternal(q, aboutZ, aboutZ ? q.AngleAboutZ() : 0.0f);
  MarkTransformDirty();
}

Quaternion Node::Rotation() const {
  RefreshWorld();
  return m_worldRotation;
}

void Node::SetRotation(const Quaternion& rotation) {
  if (m_parent == nullptr) {
    SetLocalRotation(rotation);
    return;
  }
  m_parent->RefreshWorld();
  const Quaternion q = rotation.Normalized();
  if (q.IsAboutZOnly() && m_parent->m_worldAboutZOnly) {
    // Subtracting angles avoids a quaternion product: world 30 under a parent at 90 gives local
    // -60.
    const float angle = q.AngleAboutZ() - m_parent->m_worldAngleZ;
    SetLocalRotationInternal(Quaternion::AboutZ(angle), true, angle);
    MarkTransformDirty();
    return;
  }
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(m_parent->m_worldRotation.Inverse() * q);
}

// Prefers the angles last set, wrapped, because many Euler triples describe one rotation and a
// conversion back could return a different one.
Vector3 Node::LocalEulerAngles() const {
  if (m_localEulerAsSet) {
    return {Math::Repeat360(m_localEuler.x), Math::Repeat360(m_localEuler.y), Math::Repeat360(m_localEuler.z)};
  }
  if (m_localAboutZOnly) return {0.0f, 0.0f, Math::Repeat360(m_localAngleZ)};
  return m_localRotation.ToEuler();
}

void Node::SetLocalEulerAngles(const Vector3& degrees) {
  if (degrees.x == 0.0f && degrees.y == 0.0f) {
    SetLocalRotationInternal(Quaternion::AboutZ(degrees.z), true, degrees.z);
  } else {
    SetLocalRotationInternal(Quaternion::Euler(degrees), false, 0.0f);
  }
  m_localEuler = degrees;
  m_localEulerAsSet = true;
  MarkTransformDirty();
}

Vector3 Node::EulerAngles() const {
  RefreshWorld();
  if (m_worldAboutZOnly) return {0.0f, 0.0f, Math::Repeat360(m_worldAngleZ)};
  return m_worldRotation.ToEuler();
}

void Node::SetEulerAngles(const Vector3& degrees) {
  const bool aboutZ = degrees.x == 0.0f && degrees.y == 0.0f;
  if (m_parent == nullptr) {
    SetLocalEulerAngles(degrees);
    return;
  }
  m_parent->RefreshWorld();
  if (aboutZ && m_parent->m_worldAboutZOnly) {
    // Goes by way of the Euler setter, so the local angles read back as set rather than being
    // recovered from a quaternion.
    SetLocalEulerAngles({0.0f, 0.0f, degrees.z - m_parent->m_worldAngleZ});
    return;
  }
  SetRotation(Quaternion::Euler(degrees));
}

void Node::SetLocalScale(const Vector3& scale) {
  m_localScale = scale;
  MarkTransformDirty();
}

Vector3 Node::LossyScale() const {
  RefreshWorld();
  return m_lossyScale;
}

// Writes all three values before a single dirty walk and a single position notification.
void Node::SetLocalTRS(const Vector3& position, float degreesAboutZ, const Vector3& scale) {
  m_localPosition = position;
  SetLocalRotationInternal(Quaternion::AboutZ(degreesAboutZ), true, degreesAboutZ);
  m_localEuler = {0.0f, 0.0f, degreesAboutZ};
  m_localEulerAsSet = true;
  m_localScale = scale;
  MarkTransformDirty();
  LocalPositionChanged();
}

}  // namespace coil
