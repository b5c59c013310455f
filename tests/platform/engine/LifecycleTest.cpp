/*
 * Checks the object and component lifecycle of the engine by stepping a headless world by hand. A
 * recording component writes its callbacks into a journal, and the tests compare that journal with
 * the expected order. Creating, enabling and disabling take effect at once, while an ordinary
 * destroy waits for the end of the frame, so many tests look at the state both before and after a
 * step. Later tests cover copying object trees, searching and messages, using small components of
 * their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

// Writes every lifecycle call it gets into a shared journal.
class Recorder : public Behaviour<Recorder> {
public:
    // Several recorders can share one journal; the tag in front of each entry, as in "a:Pause",
    // tells them apart.
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "r")
        : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* what) { journal_->push_back(tag_ + ":" + what); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

TEST(Lifecycle, RunsInOrderThroughOneObjectsLife) {
    HeadlessWorld w;
    std::vector<std::string> journal;
    GameObject& object = w->CreateObject("obj");
    object.AddComponent<Recorder>(&journal);
    // Both callbacks run inside AddComponent, before any frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));

    journal.clear();
    // The step is as long as one fixed step, so exactly one FixedUpdate is due. It comes after
    // Update here.
    w.Step(0.02);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r:Start", "r:Update", "r:FixedUpdate", "r:LateUpdate"}));

    journal.clear();
    object.SetActive(false);
    object.SetActive(true);
    w->Destroy(object);
    // Switching the object off and on is reported right away, while the Destroy call has added
    // nothing yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));
    journal.clear();
    // One millisecond is too short for another fixed step, so FixedUpdate is missing. The doomed
    // object still gets its last Update and LateUpdate.
    w.Step(0.001);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectWaitsForActivationBeforeAwake) {
    HeadlessWorld w;
    std::vector<std::string> journal;
    GameObject& parent = w->CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = w->CreateObject("child", &parent.transform());
    // The child is active itself, but its parent is not, so not even Awake runs, and a step
    // changes nothing.
    auto& recorder = child.AddComponent<Recorder>(&journal);
    w.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    // Awake depends on the object being active, OnEnable also on the component being enabled.
    // Disabling it first separates the two when the parent is activated.
    recorder.SetEnabled(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake"}));
    // Awake is not repeated. OnEnable follows now, and Start waits for the next step.
    recorder.SetEnabled(true);
    w.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update",
                                                 "r:FixedUpdate", "r:LateUpdate"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour<Spawner> {
        std::vector<std::string>* journal;
        explicit Spawner(std::vector<std::string>* j) : journal(j) {}
        // Adding a component from inside Update changes the set that the frame is walking through.
        // The flag limits this to one addition.
        void Update() override {
            if (!spawned) gameObject().AddComponent<Recorder>(journal, "late");
            spawned = true;
        }
        bool spawned = false;
    };
    HeadlessWorld w;
    std::vector<std::string> journal;
    w.Spawn<Spawner>("spawner", &journal);
    w.Step(0.01);
    // The new component gets neither Start nor LateUpdate in the frame that created it.
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    w.Step(0.01);
    EXPECT_EQ(journal[2], "late:Start");
    EXPECT_EQ(journal[3], "late:Update");
}

TEST(Lifecycle, FixedStepsFollowTheElapsedTime) {
    struct Counter : Behaviour<Counter> {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    HeadlessWorld w;
    auto& counter = w.Spawn<Counter>("counter");
    // Uneven frames: each frame runs the fixed steps the time owes so far.
    const std::vector<std::pair<double, int>> frames = {
        {0.05, 2}, {0.01, 1}, {0.005, 0}, {0.035, 2}, {0.1, 5}, {0.019, 0}, {0.001, 1},
    };
    for (auto [dt, expected] : frames) {
        int before = counter.steps;
        w.Step(dt);
        EXPECT_EQ(counter.steps - before, expected) << "frame of " << dt << " s";
    }
    EXPECT_NEAR(w->time().fixedTime(), 0.22, 1e-6);

    // A new step length applies from the next frame: 0.25 s holds two steps of 0.1 and leaves
    // 0.05.
    w->time().SetFixedDeltaTime(0.1f);
    int before = counter.steps;
    w.Step(0.25);
    EXPECT_EQ(counter.steps - before, 2);
}

TEST(Lifecycle, PauseResumeAndQuitReachEveryComponent) {
    HeadlessWorld w;
    std::vector<std::string> journal;
    w->CreateObject("a").AddComponent<Recorder>(&journal, "a");
    GameObject& b = w->CreateObject("b");
    b.AddComponent<Recorder>(&journal, "b");
    // Despite the test's name, a component on an inactive object hears none of the three calls.
    b.SetActive(false);
    journal.clear();
    w->SetApplicationPaused(true);
    // Pausing twice is reported once; only a change of state reaches the components.
    w->SetApplicationPaused(true);
    w->SetApplicationPaused(false);
    w->Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Pause", "a:Resume", "a:Quit"}));
    EXPECT_TRUE(w->quitRequested());
}

TEST(Destroy, HappensAtFrameEndAndLeavesNullReferences) {
    HeadlessWorld w;
    std::vector<std::string> journal;
    GameObject& parent = w->CreateObject("parent");
    GameObject& child = w->CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(&journal, "child");
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
    w->Destroy(parent);
    // Until the step ends the object still exists for those who hold a reference, although
    // searches already pass it by.
    EXPECT_TRUE(parentRef);
    EXPECT_EQ(w->Find("parent"), nullptr);  // already gone from searches
    w.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(childRecorder, nullptr);
    // A reference to a destroyed object equals null but still counts as assigned, so the two
    // states can be told apart.
    EXPECT_TRUE(childRecorder.IsAssigned());
    // Destroying the parent took the child along.
    EXPECT_EQ(w->ObjectCount(), 0u);
    EXPECT_EQ(journal.back(), "child:OnDestroy");
}

TEST(Destroy, ImmediateAndDelayedAndComponentOnly) {
    HeadlessWorld w;
    std::vector<std::string> journal;
    GameObject& a = w->CreateObject("a");
    Ref<GameObject> aRef(a);
    // The immediate form clears references without waiting for a step.
    w->DestroyImmediate(a);
    EXPECT_FALSE(aRef);

    GameObject& b = w->CreateObject("b");
    Ref<GameObject> bRef(b);
    w->Destroy(b, 0.5f);
    // Four frames reach 0.4 s, short of the delay of 0.5; the fifth reaches it.
    w.StepFrames(4, 0.1);
    EXPECT_TRUE(bRef);
    w.Step(0.1);
    EXPECT_FALSE(bRef);

    GameObject& c = w->CreateObject("c");
    auto& recorder = c.AddComponent<Recorder>(&journal, "c");
    Ref<Recorder> rRef(recorder);
    c.RemoveComponent(recorder);
    // An object cannot lose its transform: the call leaves it in place and logs one warning.
    c.RemoveComponent(c.transform());
    // A removed component is hidden from lookups at once, but references to it go null only after
    // the step.
    EXPECT_EQ(c.GetComponent<Recorder>(), nullptr);
    w.Step();
    EXPECT_FALSE(rRef);
    EXPECT_NE(c.GetComponent<Transform>(), nullptr);
    EXPECT_EQ(w.log().Count("cannot be removed", LogLevel::Warning), 1);
}

// A component whose reference into its own template must follow it into the copy.
class Linked : public Behaviour<Linked> {
public:
    Ref<Transform> marker;
    Ref<GameObject> outside;
    int value = 0;
    // Runs on the copy. A reference to something inside the copied tree is switched to its
    // counterpart there; one that points elsewhere stays as it is. A component with references has
    // to list them here, or its copies keep pointing into the template.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(marker);
        map.Remap(outside);
    }
};

TEST(Instantiate, CopiesTheTreeAndPointsInnerReferencesIntoTheCopy) {
    HeadlessWorld w;
    GameObject& outside = w->CreateObject("outside");
    GameObject& original = w->CreateObject("sequin");
    original.transform().SetLocalPosition({1, 2, 3});
    GameObject& star = w->CreateObject("star", &original.transform());
    star.SetActive(false);
    auto& linked = original.AddComponent<Linked>();
    linked.marker = &star.transform();
    linked.outside = &outside;
    linked.value = 7;

    GameObject& holder = w->CreateObject("holder");
    holder.transform().SetLocalPosition({10, 0, 0});
    // Instantiating a component copies its whole object with the children and returns the matching
    // component of the copy.
    Linked& copy = w->Instantiate(linked, &holder.transform());
    EXPECT_EQ(copy.gameObject().name(), "sequin(Clone)");
    EXPECT_EQ(copy.value, 7);
    ASSERT_TRUE(copy.marker);
    EXPECT_NE(copy.marker.Get(), &star.transform());
    EXPECT_EQ(copy.marker->parent(), &copy.transform());
    EXPECT_FALSE(copy.marker->gameObject().activeSelf());
    EXPECT_EQ(copy.outside.Get(), &outside);
    // The local position (1, 2, 3) is kept under a parent at (10, 0, 0), which gives (11, 2, 3) in
    // the world.
    EXPECT_EQ(copy.transform().position(), Vector3(11, 2, 3));  // local placement under the parent

    // The last argument keeps the world position instead, so the copy stays at (1, 2, 3) even
    // under the moved parent.
    GameObject& worldCopy = w->Instantiate(original, &holder.transform(), true);
    EXPECT_EQ(worldCopy.transform().position(), Vector3(1, 2, 3));
}

TEST(Instantiate, LeavesOutWhatIsLeftOutOfCopiesAndKeepsNamingIt) {
    HeadlessWorld w;
    GameObject& original = w->CreateObject("sequin");
    GameObject& kept = w->CreateObject("dot", &original.transform());
    GameObject& prototype = w->CreateObject("burst", &original.transform());
    prototype.SetLeftOutOfCopies(true);
    auto& linked = original.AddComponent<Linked>();
    linked.marker = &prototype.transform();
    // Despite the field's name, this target lies inside the template, so the copy has to point to
    // its own dot.
    linked.outside = &kept;

    Linked& copy = w->Instantiate(linked);
    // Only the dot was copied; the burst stayed behind.
    ASSERT_EQ(copy.transform().childCount(), 1);
    EXPECT_EQ(copy.transform().GetChild(0)->gameObject().name(), "dot");
    EXPECT_EQ(copy.marker.Get(), &prototype.transform());  // still the template's own
    EXPECT_EQ(copy.outside->transform().parent(), &copy.transform());

    // A copy of the left-out object is an ordinary object: copies of its copy take it along.
    GameObject& made = w->Instantiate(prototype, &copy.transform());
    EXPECT_FALSE(made.leftOutOfCopies());
    // The two children are the dot and the burst made above, which no longer carries the mark.
    EXPECT_EQ(w->Instantiate(copy.gameObject()).transform().childCount(), 2);
}

TEST(Destroy, ManySiblingsLeaveInOneFrameWithTheirCallbacksAndTheRestInOrder) {
    HeadlessWorld w;
    std::vector<std::string> journal;
    GameObject& board = w->CreateObject("board");
    std::vector<Ref<GameObject>> doomed;
    std::vector<Transform*> survivors;
    for (int i = 0; i < 6; ++i) {
        GameObject& sibling = w->CreateObject("s" + std::to_string(i), &board.transform());
        // Every second sibling is doomed while later ones are still being added, so removal and
        // creation mix under one parent.
        if (i % 2 == 0) {
            GameObject& child = w->CreateObject("inner", &sibling.transform());
            // The inner recorder is added before its parent's, so the expected order below has to
            // come from the tree and not from the order of creation.
            child.AddComponent<Recorder>(&journal, "inner" + std::to_string(i));
            sibling.AddComponent<Recorder>(&journal, "s" + std::to_string(i));
            doomed.emplace_back(sibling);
            w->Destroy(sibling);
        } else {
            survivors.push_back(&sibling.transform());
        }
    }
    // A root destroyed with its own child in the same frame.
    GameObject& root = w->CreateObject("root");
    GameObject& rootChild = w->CreateObject("rootChild", &root.transform());
    // The child is queued by itself and again through its root; it may be destroyed just once.
    w->Destroy(rootChild);
    w->Destroy(root);
    w.Step();
    // Drops the creation and frame callbacks, leaving the farewell calls whose order is compared.
    std::erase_if(journal, [](const std::string& line) {
        return line.find(":OnDisable") == std::string::npos &&
               line.find(":OnDestroy") == std::string::npos;
    });

    for (const auto& ref : doomed) EXPECT_FALSE(ref);
    // Compares the order as well: s1, s3 and s5 stay in the sequence in which they were created.
    EXPECT_EQ(board.transform().children(), survivors);
    EXPECT_EQ(w->ObjectCount(), 4u);  // the board and its three survivors
    // Each object is told before its children; every one of them is told.
    const std::vector<std::string> expected{
        "s0:OnDisable", "inner0:OnDisable", "s0:OnDestroy", "inner0:OnDestroy",
        "s2:OnDisable", "inner2:OnDisable", "s2:OnDestroy", "inner2:OnDestroy",
        "s4:OnDisable", "inner4:OnDisable", "s4:OnDestroy", "inner4:OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST(Find, ByNameAndPathAndType) {
    HeadlessWorld w;
    GameObject& canvas = w->CreateObject("Canvas");
    GameObject& menu = w->CreateObject("Menu", &canvas.transform());
    GameObject& play = w->CreateObject("Play", &menu.transform());
    play.AddComponent<Linked>();
    // A bare name matches at any level, while a path has to name each level: Canvas/Play leaves
    // out Menu and finds nothing. A leading slash is allowed.
    EXPECT_EQ(w->Find("Play"), &play);
    EXPECT_EQ(w->Find("Canvas/Menu/Play"), &play);
    EXPECT_EQ(w->Find("/Canvas/Menu"), &menu);
    EXPECT_EQ(w->Find("Canvas/Play"), nullptr);
    EXPECT_EQ(canvas.transform().Find("Menu/Play"), &play.transform());
    EXPECT_EQ(w->FindObjectOfType<Linked>(), play.GetComponent<Linked>());
    EXPECT_EQ(canvas.GetComponentInChildren<Linked>(), play.GetComponent<Linked>());
    // The search upwards starts at the object itself, so Play's own transform is found first.
    EXPECT_EQ(play.GetComponentInParent<Transform>(), &play.transform());
    menu.SetActive(false);
    // An inactive parent hides the whole branch from searches through the world. Passing true
    // includes it again, and a search from a transform ignores the active state.
    EXPECT_EQ(w->Find("Play"), nullptr);
    EXPECT_EQ(w->FindObjectOfType<Linked>(), nullptr);
    EXPECT_NE(w->FindObjectOfType<Linked>(true), nullptr);
    EXPECT_EQ(canvas.transform().Find("Menu/Play"), &play.transform());
}

class ColorSink : public Behaviour<ColorSink> {
public:
    std::vector<std::string> received;
    // Returns true for a message it handles and false otherwise, which is how the sender learns
    // whether anyone answered. The pointer form of any_cast gives null when the argument is absent
    // or no int, so the entry is then the bare name.
    bool ReceiveMessage(std::string_view name, const std::any& arg) override {
        if (name != "SelectColor" && name != "UnSelectColor") return false;
        std::string entry(name);
        if (auto* color = std::any_cast<int>(&arg)) entry += " " + std::to_string(*color);
        received.push_back(entry);
        return true;
    }
};

TEST(Messages, TravelUpTheHierarchyToDeclaredHandlers) {
    HeadlessWorld w;
    GameObject& screen = w->CreateObject("screen");
    auto& sink = screen.AddComponent<ColorSink>();
    GameObject& bar = w->CreateObject("bar", &screen.transform());
    GameObject& toggle = w->CreateObject("toggle", &bar.transform());
    toggle.AddComponent<Linked>();

    // The message passes the toggle and the bar, where nothing handles it, and ends at the
    // screen's sink.
    EXPECT_TRUE(toggle.SendMessageUpwards("SelectColor", 5));
    EXPECT_TRUE(toggle.SendMessageUpwards("UnSelectColor"));
    EXPECT_FALSE(toggle.SendMessageUpwards("Unknown"));
    // SendMessage asks the toggle's own components alone, so the sink further up does not hear it.
    EXPECT_FALSE(toggle.SendMessage("SelectColor", 1));
    // A broadcast also includes the object it starts from, not only its children.
    EXPECT_TRUE(screen.BroadcastMessage("SelectColor", 2));
    EXPECT_EQ(sink.received,
              (std::vector<std::string>{"SelectColor 5", "UnSelectColor", "SelectColor 2"}));
}

}  // namespace
}  // namespace sparvo
