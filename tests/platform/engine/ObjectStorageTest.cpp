/*
 * Exercises how a world stores components, world matrices and raw memory slots. The component test
 * grows one object well past a handful of components, removes some, then clones it and destroys
 * the source to see that the clone stands alone. The matrix test builds a chain of four objects
 * and recomputes the product beside it. The pool test allocates, marks, shuffles, frees and
 * allocates again. Random is reseeded wherever it is used, so a failing run repeats with the same
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Random.h"
#include "platform/engine/SlotPool.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

struct Tag : Behaviour<Tag> {
    explicit Tag(int n = 0) : number(n) {}
    int number;
};

// Follows the order of GetComponents, so comparing two results checks both which tags are present
// and how they are ordered. The Transform does not show up, since only Tag is asked for.
std::vector<int> Numbers(const GameObject& object) {
    std::vector<int> out;
    for (const Tag* tag : object.GetComponents<Tag>()) out.push_back(tag->number);
    return out;
}

// The first components sit in the object, the rest on the heap: order and removal hold across.
TEST(ObjectStorage, ComponentsKeepTheirOrderInsideAndBeyondTheObject) {
    HeadlessWorld w;
    GameObject& object = w->CreateObject("many");
    std::vector<Tag*> tags;
    // The addresses are kept while more components are added, so an added component must not move
    // as the object grows.
    for (int n = 0; n < 11; ++n) tags.push_back(&object.AddComponent<Tag>(n));
    EXPECT_EQ(Numbers(object), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    object.RemoveComponent(*tags[1]);
    object.RemoveComponent(*tags[9]);
    // The removals are checked after a step of zero time, which gives work left to the end of a
    // frame its chance to run.
    w->Step(0);
    EXPECT_EQ(Numbers(object), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 10}));
    EXPECT_EQ(object.GetComponent<Transform>(), &object.transform());

    GameObject& copy = w->Instantiate(object);
    EXPECT_EQ(Numbers(copy), Numbers(object));
    // The source goes first, so the last check shows that the copy does not lean on the source's
    // components.
    w->Destroy(object);
    w->Step(0);
    EXPECT_EQ(Numbers(copy), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 10}));
}

// The kept world placement is the full 4x4 product of the chain, to the bit.
TEST(ObjectStorage, TheWorldPlacementIsTheFullProductOfTheChain) {
    HeadlessWorld w;
    Random::InitState(5);
    Transform* parent = nullptr;
    Matrix4x4 expected = Matrix4x4::Identity();
    for (int depth = 0; depth < 4; ++depth) {
        GameObject& object = w->CreateObject("link", parent);
        const Vector3 position{Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f),
                               Random::Range(-3.0f, 3.0f)};
        const Quaternion rotation =
            Quaternion::Euler(Random::Range(-180.0f, 180.0f), Random::Range(-180.0f, 180.0f),
                              Random::Range(-180.0f, 180.0f));
        // Uneven scale with a negative y, under rotated parents, gives mirroring and shear. A
        // matrix rebuilt from one position, rotation and scale could not hold that.
        const Vector3 scale{Random::Range(0.2f, 2.0f), Random::Range(-2.0f, -0.2f), 1.5f};
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalRotation(rotation);
        object.transform().SetLocalScale(scale);
        const Transform& t = object.transform();
        const Matrix4x4 local =
            Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
        // The child's matrix goes on the right, so a point passes through the child first and then
        // its parents. Float products depend on grouping, and the exact comparison below needs
        // this one.
        expected = depth == 0 ? local : expected * local;
        EXPECT_EQ(t.localToWorldMatrix().m, expected.m) << depth;
        const Vector3 p{0.5f, -1.25f, 2};
        const Vector3 through = expected.MultiplyPoint3x4(p);
        const Vector3 got = t.TransformPoint(p);
        EXPECT_EQ(got.x, through.x);
        EXPECT_EQ(got.y, through.y);
        EXPECT_EQ(got.z, through.z);
        EXPECT_EQ(t.position().x, expected.Translation().x);
        parent = &object.transform();
    }
}

TEST(ObjectStorage, APoolHandsOutDistinctSlotsAndTakesThemBackInAnyOrder) {
    SlotPool pool(40);
    std::vector<void*> slots;
    for (int i = 0; i < 3000; ++i) slots.push_back(pool.Allocate(40));
    // A set drops duplicates, so equal sizes mean that no address was handed out twice.
    const std::set<void*> distinct(slots.begin(), slots.end());
    EXPECT_EQ(distinct.size(), slots.size());
    for (void* slot : slots)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(slot) % SlotPool::kSlotAlignment, 0u);
    // Each slot holds its own bytes.
    for (size_t i = 0; i < slots.size(); ++i)
        std::fill_n(static_cast<char*>(slots[i]), 40, static_cast<char>(i));
    // Reading starts only after the last write, so a slot overlapping a later one would show a
    // foreign mark. The mark is i cut to a char: slots 0 and 256 share one, neighbours differ.
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(static_cast<char*>(slots[i])[39], static_cast<char>(i)) << i;

    Random::InitState(2);
    // Shuffles from the back. Range leaves out its upper bound, so the partner index lies between
    // 0 and i - 1.
    for (size_t i = slots.size(); i > 1; --i)
        std::swap(slots[i - 1], slots[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
    for (size_t i = 0; i < slots.size() / 2; ++i) pool.Free(slots[i], 40);
    // Freed addresses must leave the list before the next allocations, or a reused slot would
    // count as a duplicate. 1500 slots stay and 2000 join them, so at least 500 cannot come from
    // the freed ones.
    slots.erase(slots.begin(), slots.begin() + static_cast<long>(slots.size() / 2));
    for (int i = 0; i < 2000; ++i) slots.push_back(pool.Allocate(40));
    EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), slots.size());

    void* larger = pool.Allocate(400);  // a derived kind: from the heap
    std::fill_n(static_cast<char*>(larger), 400, 'x');
    // Free is told the size that Allocate was given, 400 here and 40 for the slots.
    pool.Free(larger, 400);
    for (void* slot : slots) pool.Free(slot, 40);
}

}  // namespace
}  // namespace sparvo
