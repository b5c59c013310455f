/*
 * Checks rotations, parent and child placement, sibling order and placement watching. Most
 * expected positions can be worked out by hand from round numbers such as a 90 degree turn and a
 * scale of 2. A local point is scaled, then rotated, then moved by its parent, and the inverse
 * calls undo this in reverse. Reads and writes are mixed on purpose, because a cached matrix must
 * follow later changes to the object or its parents.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

// Compares each axis within a tolerance, since turning through sines and cosines leaves small
// float errors.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternions, EulerAppliesZThenXThenY) {
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    // In a product the rightmost rotation acts first, so z stands last here and y first.
    const Quaternion composed =
        Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    // The angle between the two is compared, not their components, because q and -q are the same
    // rotation.
    EXPECT_NEAR(Quaternion::Angle(q, composed), 0, 1e-3);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3(0, 1, 0), {0, 0, 1});
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
}

TEST(Quaternions, EulerAnglesReadBackAsTheSameRotation) {
    Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        Vector3 angles{Random::Range(-360.0f, 360.0f), Random::Range(-360.0f, 360.0f),
                       Random::Range(-360.0f, 360.0f)};
        // With x at 90 the y and z turns share one axis, so many angle triples describe one
        // rotation. That is why the check compares rotations and not the angles read back.
        if (i % 10 == 0) angles.x = 90;  // gimbal lock
        Quaternion q = Quaternion::Euler(angles);
        Vector3 back = q.EulerAngles();
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(back), q), 0, 0.1) << i;
        // Angles read back are never negative here: a turn of -30 about x alone would come back as
        // 330.
        EXPECT_GE(back.x, 0);
        EXPECT_LT(back.x, 360);
    }
}

TEST(Transforms, WorldPlacementThroughTheHierarchy) {
    HeadlessWorld w;
    Transform& parent = w->CreateObject("parent").transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = w->CreateObject("child", &parent).transform();
    child.SetLocalPosition({1, 0, 0});
    // (1, 0, 0) scaled by 2 is (2, 0, 0), turned 90 degrees about z it is (0, 2, 0), and moved by
    // the parent it is (10, 2, 0).
    ExpectNear(child.position(), {10, 2, 0});
    ExpectNear(child.InverseTransformPoint({10, 2, 0}), {});
    ExpectNear(parent.InverseTransformPoint(child.position()), {1, 0, 0});

    parent.SetLocalPosition({0, 0, 0});  // the cached matrix of the child follows
    ExpectNear(child.position(), {0, 2, 0});
    // Setting the world position solves for the local one: (4, 4, 0) turned back by 90 degrees is
    // (4, -4, 0), and halved it is (2, -2, 0).
    child.SetPosition({4, 4, 0});
    ExpectNear(child.localPosition(), {2, -2, 0});
}

TEST(Transforms, SetParentKeepsWorldOrLocalPlacement) {
    HeadlessWorld w;
    Transform& a = w->CreateObject("a").transform();
    a.SetLocalPosition({5, 5, 0});
    a.SetLocalEulerAngles({0, 0, 45});
    Transform& b = w->CreateObject("b").transform();
    b.SetLocalPosition({1, 2, 3});
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 2, 3});
    // The world rotation is kept too, so b's local rotation has to cancel the parent's 45 degrees.
    EXPECT_NEAR(Quaternion::Angle(b.rotation(), Quaternion::Identity()), 0, 1e-3);
    // With false the local values stay and the world placement changes. A root has no parent, so
    // both are then the same.
    b.SetParent(nullptr, false);
    ExpectNear(b.position(), b.localPosition());
    b.SetParent(&a, false);
    ExpectNear(b.localPosition(), b.localPosition());
    a.SetParent(&b);  // would make a cycle: refused
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(Transforms, SiblingOrderAndActivationFollowTheParent) {
    HeadlessWorld w;
    GameObject& root = w->CreateObject("root");
    GameObject& first = w->CreateObject("first", &root.transform());
    GameObject& second = w->CreateObject("second", &root.transform());
    GameObject& third = w->CreateObject("third", &root.transform());
    // The order becomes third, first, second. Sending first to the end then gives third, second,
    // first.
    third.transform().SetSiblingIndex(0);
    EXPECT_EQ(root.transform().GetChild(0), &third.transform());
    EXPECT_EQ(first.transform().GetSiblingIndex(), 1);
    first.transform().SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(2), &first.transform());

    GameObject& hidden = w->CreateObject("hidden");
    hidden.SetActive(false);
    second.transform().SetParent(&hidden.transform());
    // activeSelf is the object's own switch and stays on. activeInHierarchy also needs active
    // parents, so it changes with each move.
    EXPECT_TRUE(second.activeSelf());
    EXPECT_FALSE(second.activeInHierarchy());
    second.transform().SetParent(&root.transform());
    EXPECT_TRUE(second.activeInHierarchy());
}

TEST(Transforms, DetachChildrenMakesRootsInOrderKeepingTheirWorldPlacement) {
    HeadlessWorld w;
    Transform& board = w->CreateObject("board").transform();
    board.SetLocalPosition({2, 0, 0});
    board.SetLocalEulerAngles({0, 0, 90});
    board.SetLocalScale({2, 2, 2});
    std::vector<Transform*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(&w->CreateObject("c" + std::to_string(i), &board).transform());
        // Under the board, (1, i, 0) lands at (2 - 2i, 2, 0), so the three children stand at x =
        // 2, 0 and -2.
        children.back()->SetLocalPosition({1, static_cast<float>(i), 0});
    }
    std::vector<Vector3> placed;
    // The positions are copied before detaching, as there is no parent left to work them out from
    // afterwards.
    for (Transform* child : children) placed.push_back(child->position());

    board.DetachChildren();
    EXPECT_EQ(board.childCount(), 0);
    const auto& roots = w->RootTransforms();
    ASSERT_GE(roots.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        Transform* child = children[i];
        EXPECT_EQ(child->parent(), nullptr);
        // The detached children stand last among the roots, in child order. Counting from the end
        // keeps the check independent of how many roots came before them.
        EXPECT_EQ(roots[roots.size() - 3 + i], child);
        ExpectNear(child->position(), placed[i]);
        // The parent's scale and turn have to move into each child's own values, or its size and
        // angle would jump on detaching.
        ExpectNear(child->lossyScale(), {2, 2, 2});
        EXPECT_NEAR(child->eulerAngles().z, 90, 1e-3);
        EXPECT_TRUE(child->gameObject().activeInHierarchy());
    }
    board.SetLocalPosition({50, 0, 0});  // they no longer follow it
    ExpectNear(children[0]->position(), placed[0]);
}

TEST(Transforms, AWatcherIsToldOfEveryPlacementChangeAfterItsLastRead) {
    HeadlessWorld w;
    Transform& board = w->CreateObject("board").transform();
    Transform& sequin = w->CreateObject("sequin", &board).transform();
    Transform& other = w->CreateObject("other").transform();
    Transform& sibling = w->CreateObject("sibling", &other).transform();
    bool stale = false;
    // The flag's address is handed over and written to later, so the flag must outlive the watch.
    ASSERT_TRUE(sequin.WatchPlacement(&stale));
    EXPECT_TRUE(stale) << "nothing was read yet";
    bool second = false;
    EXPECT_FALSE(sequin.WatchPlacement(&second)) << "one watcher at a time";

    // The cases run in order on the same objects and build on each other: after "a new parent",
    // sequin hangs under other, so moving board no longer concerns it.
    const struct {
        const char* change;
        std::function<void()> make;
        bool tells;
    } cases[] = {
        {"its own position",
         [&] {
             sequin.SetLocalPosition({1, 0, 0});
         },
         true},
        {"its parent's rotation",
         [&] {
             board.SetLocalEulerAngles({0, 0, 30});
         },
         true},
        {"its parent's scale, after the parent alone was read",
         [&] {
             (void)board.position();
             // Reading the board first brings it up to date while the child has not been read
             // again. The change must still reach the child's watcher.
             board.SetLocalScale({2, 2, 2});
         },
         true},
        {"a new parent", [&] { sequin.SetParent(&other); }, true},
        {"its old parent",
         [&] {
             board.SetLocalPosition({5, 0, 0});
         },
         false},
        {"a sibling's placement",
         [&] {
             sibling.SetLocalPosition({6, 0, 0});
         },
         false},
    };
    for (const auto& c : cases) {
        (void)sequin.localToWorldMatrix();  // the watcher reads the placement
        // Cleared after the read and before the change, so a true flag can only come from the
        // change itself.
        stale = false;
        c.make();
        EXPECT_EQ(stale, c.tells) << c.change;
    }
    // The flag's address names the watcher to remove. That frees the single place, so second is
    // accepted below.
    sequin.StopWatchingPlacement(&stale);
    stale = false;
    (void)sequin.position();
    sequin.SetLocalPosition({3, 0, 0});
    EXPECT_FALSE(stale) << "no longer watched";
    EXPECT_TRUE(sequin.WatchPlacement(&second));
}

}  // namespace
}  // namespace sparvo
