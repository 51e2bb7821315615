/*
 * Keeps each transform's local pose and hierarchy links, and derives world values from them on
 * demand. Local setters mark the node and its descendants dirty; localToWorldMatrix later rebuilds
 * the cached matrices from the topmost dirty ancestor down. Setters for world values convert
 * through the parent and end in the local ones. Sibling order lives in the parent's children_, or
 * in the scene's root list for a node without a parent, so the hierarchy methods first pick one of
 * the two.
 */
#include "engine/core/Transform.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace qf {

void Transform::Reflect(FieldVisitor& v) {
    Vector3 p = localPosition_, e = localEulerAngles(), s = localScale_;
    v.Field("localPosition", p);
    v.Field("localEulerAngles", e);
    v.Field("localScale", s);
    // Values go through the setters so that overrides and the dirty walk run. A field that was not
    // read is left alone, which also spares the rotation a needless round trip through Euler
    // angles.
    if (v.isReading()) {
        if (v.wasRead("localPosition")) SetLocalPosition(p);
        if (v.wasRead("localEulerAngles")) SetLocalEulerAngles(e);
        if (v.wasRead("localScale")) SetLocalScale(s);
    }
}

void Transform::MarkDirty() {
    ++version_;
    ++changeCount_;
    if (worldDirty_) return;  // a dirty node's whole subtree is already dirty
    worldDirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    worldDirty_ = false;  // force the walk so versions bump below
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    worldDirty_ = false;
    MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return math::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(math::Euler(d)); }
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    worldDirty_ = false;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // T * R * S composed directly (two full 4x4 products cost several times more).
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        const Matrix4 local(Vector4(r[0] * localScale_.x, 0.0f), Vector4(r[1] * localScale_.y, 0.0f),
                            Vector4(r[2] * localScale_.z, 0.0f), Vector4(localPosition_, 1.0f));
        // Asking the parent first cleans every ancestor before this node, which keeps the rule
        // MarkDirty's early exit relies on: nothing clean sits below a dirty node.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }
void Transform::SetPosition(const Vector3& p) {
    // Under an unrotated parent at x = 10 with scale 2, a world x of 14 becomes a local x of 2.
    SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}
Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}
void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
Vector3 Transform::eulerAngles() const { return math::ToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(math::Euler(d)); }
// Multiplies scales axis by axis and ignores the rotations between levels, so it is approximate
// when a rotated node sits under an unevenly scaled one.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
// With w = 0 the matrix's translation column drops out, leaving rotation and scale.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    // The length is squared, so this catches targets closer than about 1e-6 units.
    if (glm::dot(direction, direction) < 1e-12f) return;  // no direction: keep the current rotation
    SetRotation(math::LookRotation(direction, worldUp));
}

void Transform::Translate(const Vector3& delta, Space space) {
    // A Self move is turned by the rotation but not scaled, so delta keeps its length in world
    // units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Leaves the node in neither a child list nor the root list; the caller must link it again at
// once, as SetParent does.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_ = nullptr;
    } else {
        gameObject()->scene()->RemoveRoot(this);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Setting the same parent again changes nothing, not even the place among the siblings.
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    if (newParent && newParent->gameObject()->scene() != gameObject()->scene()) {
        Log::Error("cannot move " + Path() + " under " + newParent->Path() + ": they belong to different scenes");
        return;
    }
    // The world pose has to be read while the old parent is still linked, because all three values
    // are worked out through it.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    else gameObject()->scene()->AddRoot(this);

    // The fields are written directly, not through the virtual SetLocalPosition, so a single dirty
    // walk below covers them all and subclasses react in OnParentChanged. Without
    // worldPositionStays the local values stay and the world pose may shift.
    if (worldPositionStays) {
        if (parent_) {
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            const Vector3 ps = parent_->lossyScale();
            // A world scale of 3 under a parent scale of 2 gives 1.5 locally; a parent axis of 0
            // gives 0 in place of a division by zero.
            localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0);
            localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(worldPos, 1.0f));
        } else {
            localRotation_ = worldRot;
            localScale_ = worldScale;
            localPosition_ = worldPos;
        }
    }
    worldDirty_ = false;
    MarkDirty();
    OnParentChanged(worldPositionStays);
    // Comes last so that whatever an activation change triggers finds the new links and pose in
    // place. A root has no parent to switch it off, hence true.
    gameObject()->UpdateActiveInHierarchy(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions after the removal: in A, B, C, D, moving A to 2 gives B, C, A, D.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots();
    // One past the last valid index once this node is taken out; SetSiblingIndex clamps it to the
    // end.
    SetSiblingIndex(static_cast<int>(list.size()));
}

// Each step takes the first child with a matching name and never backtracks: if two children are
// called "a" and only the second holds "b", "a/b" gives null. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject()->name() == part) { next = c; break; }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

std::string Transform::Path() const {
    std::string p = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name() + "/" + p;
    return p;
}

}  // namespace qf
