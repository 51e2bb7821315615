#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, and the object's place
// among its siblings. World matrices are cached and invalidated down the tree on change.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include <string>
#include <string_view>
#include <vector>

namespace qf {

enum class Space { World, Self };

class Transform : public Component {
    QF_COMPONENT(Transform)
public:
    Transform() { MarkAsTransform(); }
    void Reflect(FieldVisitor& v) override;

    Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;  // rotation and scale

    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;  // true for itself too
    // Finds a descendant by a relative path "a/b/c", inactive objects included.
    Transform* Find(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string Path() const;

    // Bumped whenever this transform's world pose may have changed (for caches in other modules).
    uint32_t version() const { return version_; }
    // Bumped whenever any transform changes, so caches can skip a scan when nothing moved.
    static uint64_t changeCount() { return changeCount_; }

protected:
    void MarkDirty();
    // After SetParent; `worldPositionStays` tells whether the world pose was kept.
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4 world_{1.0f};
    mutable bool worldDirty_ = true;
    uint32_t version_ = 0;
    static inline uint64_t changeCount_ = 0;
};

}  // namespace qf
