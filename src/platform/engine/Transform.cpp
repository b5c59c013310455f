/*
 * Holds a placement relative to the parent and works out the world matrix only when it is read.
 * Setters change the local values and call MarkDirty, which flags the whole subtree;
 * WorldPlacement then rebuilds what is dirty, parents first, and caches it. A transform without a
 * parent belongs to the world's root list, so the sibling and reparenting methods pick either that
 * list or the parent's children_. parent_ and the list holding the transform must change together.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sparvo {

// Copies only the local placement: the copy has no parent, children or watcher, is in no sibling
// list until attached, and starts dirty.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

std::unique_ptr<Component> Transform::Clone() const {
    return std::make_unique<Transform>(*this);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : gameObject().world().RootTransforms();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : gameObject().world().MutableRootTransforms();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The index counts places after the removal: moving A to 2 in A, B, C leaves B, C and then
    // gives B, C, A. Clamping to the shortened size is also what lets SetAsLastSibling pass a huge
    // number.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::DetachFromParent() {
    auto& siblings = parent_ ? parent_->children_ : gameObject().world().MutableRootTransforms();
    // From the back: what leaves soon after it came (a copy made as a root and put under its
    // parent) is found at once, however many siblings came before it.
    auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    // A reverse iterator's base() is one element further on, so stepping once more before base()
    // yields the found element itself.
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
    parent_ = nullptr;
}

void Transform::AttachTo(Transform* newParent) {
    parent_ = newParent;
    auto& siblings = parent_ ? parent_->children_ : gameObject().world().MutableRootTransforms();
    siblings.push_back(this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read while the old parent is still linked, since all three depend on the chain of parents.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    DetachFromParent();
    AttachTo(newParent);
    if (worldPositionStays) {
        Transform* p = parent_;
        localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = p ? (p->rotation().Inverse() * worldRot).Normalized() : worldRot;
        Vector3 ps = p ? p->lossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3. Under a parent scale of 0 no
        // local value could restore it, so the world value is kept as it is.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {divide(worldScale.x, ps.x), divide(worldScale.y, ps.y),
                       divide(worldScale.z, ps.z)};
    }
    // Needed even when the local values stay, because the new parent alone moves the world
    // placement. The position() call above left this transform clean, so the mark reaches the
    // descendants and the watcher.
    MarkDirty();
    gameObject().OnHierarchyActivationChanged();
}

void Transform::DetachChildren() {
    // Taking the whole list at once spares a search and an erase per child, and the loop no longer
    // depends on children_.
    const std::vector<Transform*> children = std::move(children_);
    children_.clear();
    std::vector<Transform*>& roots = gameObject().world().MutableRootTransforms();
    roots.reserve(roots.size() + children.size());
    for (Transform* child : children) {
        // These must be read before parent_ is cleared; for a root, world and local values are the
        // same.
        const Vector3 worldPosition = child->position();
        const Quaternion worldRotation = child->rotation();
        const Vector3 worldScale = child->lossyScale();
        child->parent_ = nullptr;
        roots.push_back(child);
        child->localPosition_ = worldPosition;
        child->localRotation_ = worldRotation;
        child->localScale_ = worldScale;
        child->MarkDirty();
        child->gameObject().OnHierarchyActivationChanged();
    }
}

// Takes the first child of each name in sibling order and never goes back to try a later one: with
// two children named A, "A/B" looks only under the first. Empty parts are skipped, so "/A//B"
// equals "A/B", and an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

void Transform::MarkDirty() {
    // A dirty transform's descendants are dirty too: reading a child's matrix cleans its parents.
    if (dirty_) return;
    dirty_ = true;
    // Raised only on the step from clean to dirty. A watcher that clears its flag without reading
    // the placement hears of no further change until someone reads it.
    if (placementWatch_) *placementWatch_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

bool Transform::WatchPlacement(bool* stale) {
    // Watching again with the same flag is allowed and marks it stale anew, so the watcher's first
    // check makes it read the placement.
    if (placementWatch_ && placementWatch_ != stale) return false;
    placementWatch_ = stale;
    *stale = true;
    return true;
}

void Transform::StopWatchingPlacement(const bool* stale) {
    if (placementWatch_ == stale) placementWatch_ = nullptr;
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

// The same sums, in the same order, as the full 4x4 product of the parent's matrix and the local
// one: the last rows of both are 0 0 0 1, so the product's is too and need not be kept.
const Transform::Placement& Transform::WorldPlacement() const {
    if (!dirty_) return world_;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (!parent_) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r) world_[static_cast<size_t>(c * 3 + r)] = local.At(r, c);
    } else {
        // The recursion cleans every dirty ancestor before this one, which keeps the rule
        // MarkDirty's early return depends on: no clean transform under a dirty one.
        const Placement& p = parent_->WorldPlacement();
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 3; ++r) {
                float sum = 0;
                for (int k = 0; k < 3; ++k)
                    sum += p[static_cast<size_t>(k * 3 + r)] * local.At(k, c);
                // The local matrix's last row is 0 except for a 1 in column 3, so the parent's
                // translation counts only there. A parent at x = 5, unrotated and unscaled, with a
                // local x of 2 gives 7.
                sum += p[static_cast<size_t>(9 + r)] * local.At(3, c);
                world_[static_cast<size_t>(c * 3 + r)] = sum;
            }
        }
    }
    dirty_ = false;
    return world_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Placement& w = WorldPlacement();
    Matrix4x4 out;
    // Fills only the upper three rows; the last keeps what a default Matrix4x4 holds.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) out.At(r, c) = w[static_cast<size_t>(c * 3 + r)];
    return out;
}

void Transform::SetPosition(Vector3 worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

// Multiplies the local rotations up the chain, each parent on the left, instead of taking the
// rotation from the matrix, where scale is mixed in.
Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion worldRotation) {
    // Undoes the parent's rotation on the left, the side where rotation() applies it.
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * worldRotation : worldRotation);
}

// A product per axis that ignores rotation, so the skew from a rotated child under an unevenly
// scaled parent does not show in it.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

}  // namespace sparvo
