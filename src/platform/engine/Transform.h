#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

// Placement of a game object relative to its parent, and its place in the hierarchy.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    Transform& root();

    // Reparents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Makes every child a root in its sibling order, each keeping its world placement, as
    // SetParent(nullptr) one by one would, but at a cost that grows with the children, not
    // their square.
    void DetachChildren();

    // A descendant by a "/"-separated path of names, inactive ones included; null if none.
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        if (!dirty_) MarkDirty();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const {
        const auto& w = WorldPlacement();
        return {w[9], w[10], w[11]};
    }
    void SetPosition(Vector3 worldPosition);
    Quaternion rotation() const;
    void SetRotation(Quaternion worldRotation);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const {
        const auto& w = WorldPlacement();
        return {w[0] * p.x + w[3] * p.y + w[6] * p.z + w[9],
                w[1] * p.x + w[4] * p.y + w[7] * p.z + w[10],
                w[2] * p.x + w[5] * p.y + w[8] * p.z + w[11]};
    }
    Vector3 InverseTransformPoint(Vector3 p) const {
        return worldToLocalMatrix().MultiplyPoint3x4(p);
    }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }

    std::unique_ptr<Component> Clone() const override;

    // One watcher at a time may keep a flag that is set whenever the world placement changes
    // after it was last read (so a cached copy of it goes stale). False when another watches.
    bool WatchPlacement(bool* stale);
    void StopWatchingPlacement(const bool* stale);

private:
    friend class GameObject;
    friend class World;

    // The world matrix's first three rows, column by column (the last row is always 0 0 0 1).
    using Placement = std::array<float, 12>;

    const Placement& WorldPlacement() const;
    void MarkDirty();
    void DetachFromParent();
    void AttachTo(Transform* newParent);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable bool dirty_ = true;  // beside the local values, so a write touches one cache line
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable Placement world_{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    bool* placementWatch_ = nullptr;  // not copied: a copy starts unwatched
};

}  // namespace sparvo
