/*
 * Steps the engine frame by frame and compares lifecycle calls, transforms and lookups with what
 * is expected. Recorders append their label and the callback's name to the shared g_calls, which
 * the fixture empties before a test and the tests clear again to look at one phase alone. Awake
 * and OnEnable can run inside AddComponent, SetActive or SetEnabled, while Start and the steps
 * need StepFrames, so where a clear stands decides what a comparison sees.
 */
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Component;
using engine::GameObject;

std::vector<std::string> g_calls;

// Logs each lifecycle callback as its label, a dot and the callback's name. The label is read at
// the time of the call, so a label set after AddComponent is missing from the Awake and OnEnable
// entries of an active object.
class Recorder : public Component {
public:
    std::string label = "r";
    // Silences only the three per-frame steps. With it off, a test can run several frames and
    // still compare the whole log with the one-time callbacks.
    bool recordSteps = true;
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void FixedUpdate() override {
        if (recordSteps) g_calls.push_back(label + ".FixedUpdate");
    }
    void Update() override {
        if (recordSteps) g_calls.push_back(label + ".Update");
    }
    void LateUpdate() override {
        if (recordSteps) g_calls.push_back(label + ".LateUpdate");
    }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

// Adds a recorder to another object during its first Update.
class Spawner : public Component {
public:
    GameObject* target = nullptr;
    void Update() override {
        // Update runs in every frame, so without this guard each further frame would add another
        // recorder.
        if (spawned) return;
        spawned = true;
        // Holds back the new component's Awake and OnEnable until this scope ends, after the label
        // is set. Without it they would run inside AddComponent and be logged as "r.Awake" and
        // "r.OnEnable".
        engine::ActivationBatch settingsFirst;
        target->AddComponent<Recorder>()->label = "late";
    }
    bool spawned = false;
};

class LifecycleTest : public testsupport::EngineTest {
protected:
    LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartJustBeforeFirstUpdate) {
    GameObject* go = NewObject("A");
    go->AddComponent<Recorder>();
    // No frame has run yet: both calls were made inside AddComponent.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    // 0.02 s frames give exactly one fixed step each.
    StepFrames(1, 0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsInTheNextOne) {
    GameObject* host = NewObject("Host");
    GameObject* target = NewObject("Target");
    host->AddComponent<Spawner>()->target = target;
    StepFrames(1);
    // The recorder was added during Update, yet it gets neither Start nor the LateUpdate of that
    // same frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_calls.clear();
    StepFrames(1, 0.001f);  // too short for a fixed step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentActivationWakesAndEnablesChildren) {
    GameObject* parent = NewObject("Parent");
    // Switched off before the child exists, so the child is created inactive in the hierarchy and
    // AddComponent must not wake it.
    parent->SetActive(false);
    GameObject* child = NewObject("Child", parent);
    auto* r = child->AddComponent<Recorder>();
    r->recordSteps = false;
    // The child's own flag stays on; only the combination with its parent's makes it inactive.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(g_calls.empty());
    StepFrames(2);
    EXPECT_TRUE(g_calls.empty()) << "an inactive object never starts";

    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    StepFrames(1);
    // Awake and OnEnable are still in the log, so only the last entry is compared. That entry is
    // Start because the steps are silenced.
    EXPECT_EQ(g_calls.back(), "r.Start");

    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
    g_calls.clear();
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnEnable"})) << "Awake and Start run once";
}

TEST_F(LifecycleTest, DisabledComponentWaitsForItsStart) {
    GameObject* go = NewObject();
    auto* r = go->AddComponent<Recorder>();
    r->recordSteps = false;
    // Disabled before any frame has run, so Start is still owed. Awake is not held back by this,
    // as it already ran in AddComponent.
    r->SetEnabled(false);
    StepFrames(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    g_calls.clear();
    r->SetEnabled(true);
    StepFrames(1);
    // Start comes with the first frame after enabling, not inside SetEnabled, and Awake does not
    // come again.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnEnable", "r.Start"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndTheNullTestTurnsFalse) {
    GameObject* parent = NewObject("Parent");
    GameObject* child = NewObject("Child", parent);
    auto* r = child->AddComponent<Recorder>();
    r->recordSteps = false;
    // The references are taken before destruction, because the raw pointers must not be followed
    // after it; a Ref can still be asked.
    engine::Ref<GameObject> parentRef(parent);
    engine::Ref<GameObject> childRef(child);
    engine::Ref<Recorder> recorderRef(r);
    StepFrames(1);
    g_calls.clear();

    engine::Destroy(parent);
    EXPECT_TRUE(parentRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(recorderRef);
    StepFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.get(), nullptr);
    // Destroying the parent takes the child's component along, and it is disabled before it is
    // destroyed.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

TEST_F(LifecycleTest, DestroyOfAComponentLeavesItsObject) {
    GameObject* go = NewObject("Keep");
    auto* r = go->AddComponent<Recorder>();
    engine::Ref<Recorder> ref(r);
    // Only the component is passed, so the object must stay findable by name.
    engine::Destroy(r);
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("Keep"), go);
}

TEST_F(LifecycleTest, DelayedDestroyRunsOnScaledTime) {
    engine::Ref<GameObject> ref(NewObject());
    engine::Destroy(ref.get(), 0.5f);
    // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and past it.
    StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
    GameObject* parent = NewObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(engine::Quaternion::AngleAxis(90, engine::Vector3::up()));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = NewObject("Child");
    child->transform().SetPosition({1, 2, 3});

    ASSERT_TRUE(child->transform().SetParent(&parent->transform()));
    const engine::Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    // The parent's scale is 2, so a world scale of 1 means the child's local scale was cut to 0.5.
    EXPECT_NEAR(child->transform().lossyScale().x, 1, 1e-5);
    // Local position in the parent's frame: offset (-9, 2, 3), unrotated by 90 degrees, halved.
    EXPECT_NEAR(child->transform().localPosition().x, -1.5f, 1e-4);
    // The turn takes z to x and x to minus z. Undone, (-9, 2, 3) becomes (-3, 2, -9), and halved
    // (-1.5, 1, -4.5).
    EXPECT_NEAR(child->transform().localPosition().z, -4.5f, 1e-4);

    // Naming the parent it already has still reports success; false is for a refusal.
    ASSERT_TRUE(child->transform().SetParent(&parent->transform()));
    EXPECT_FALSE(parent->transform().SetParent(&child->transform())) << "a cycle is refused";

    // The second argument gives up the world pose: the local position, with x at -1.5, is now read
    // as a world position.
    child->transform().SetParent(nullptr, false);
    EXPECT_NEAR(child->transform().position().x, -1.5f, 1e-4) << "without keeping, the local pose stays";
}

// World poses are kept between changes: a read after any change up the chain (a move, a turn,
// a new scale, a new parent) sees it, and the change count moves only then.
TEST_F(LifecycleTest, KeptWorldPosesFollowEveryChangeUpTheChain) {
    GameObject* root = NewObject("Root");
    GameObject* middle = NewObject("Middle", root);
    GameObject* leaf = NewObject("Leaf", middle);
    leaf->transform().SetLocalPosition({0, 0, 1});
    engine::Transform& t = leaf->transform();
    EXPECT_NEAR(t.position().z, 1, 1e-5);
    // Taken after the first read, as the starting point for the comparisons below.
    const uint64_t seen = t.worldVersion();
    EXPECT_EQ(t.worldVersion(), seen) << "reading changes nothing";

    // One change and where the leaf must be after it; the text names the step when a check fails.
    struct Step {
        const char* what;
        std::function<void()> change;
        engine::Vector3 expected;
    };
    GameObject* other = NewObject("Other");
    other->transform().SetPosition({0, 100, 0});
    // The steps build on each other, so their order matters. The leaf sits 1 along z: moving the
    // root gives (5, 0, 1), the turn swings that unit to x for (6, 0, 0), and scaling by 2 doubles
    // it for (7, 0, 0). Under the new parent the root's move and scale are gone but the turn
    // remains, giving (1, 100, 0).
    const std::vector<Step> steps = {
        {"root moved",
         [&] {
             root->transform().SetPosition({5, 0, 0});
         },
         {5, 0, 1}},
        {"middle turned",
         [&] {
             middle->transform().SetLocalRotation(engine::Quaternion::AngleAxis(90, engine::Vector3::up()));
         },
         {6, 0, 0}},
        {"root scaled",
         [&] {
             root->transform().SetLocalScale({2, 2, 2});
         },
         {7, 0, 0}},
        {"middle re-parented",
         [&] { middle->transform().SetParent(&other->transform(), false); },
         {1, 100, 0}},
        // A turn after a move, before any read: the turn must not be lost to the move.
        {"new parent moved, then middle turned back",
         [&] {
             other->transform().SetPosition({0, 50, 0});
             middle->transform().SetLocalRotation(engine::Quaternion::identity());
         },
         {0, 50, 1}},
    };
    // The matrix, read before each change so a kept one is there to go stale, must agree with
    // the pose after it: a point off the leaf's origin lands where position, rotation and scale
    // put it.
    const engine::Vector3 offLeaf{1, 2, 3};
    // Holds the count from the step before, so each step is compared with its predecessor and not
    // with the start.
    uint64_t last = seen;
    for (const Step& step : steps) {
        (void)t.localToWorldMatrix();
        (void)middle->transform().localToWorldMatrix();
        step.change();
        const engine::Vector3 p = t.position();
        EXPECT_NEAR(p.x, step.expected.x, 1e-4) << step.what;
        EXPECT_NEAR(p.y, step.expected.y, 1e-4) << step.what;
        EXPECT_NEAR(p.z, step.expected.z, 1e-4) << step.what;
        const engine::Vector3 byMatrix = t.TransformPoint(offLeaf);
        // Scale is applied first, then rotation, then position. This matches the matrix because
        // the only scale in these steps is uniform; an uneven scale above a turn would shear,
        // which a rotation and a scale cannot express.
        const engine::Vector3 byPose = p + t.rotation() * engine::Vector3::Scale(t.lossyScale(), offLeaf);
        EXPECT_NEAR(byMatrix.x, byPose.x, 1e-4) << step.what;
        EXPECT_NEAR(byMatrix.y, byPose.y, 1e-4) << step.what;
        EXPECT_NEAR(byMatrix.z, byPose.z, 1e-4) << step.what;
        // Only a difference is required, not an amount, since one step may make two changes.
        EXPECT_NE(t.worldVersion(), last) << step.what;
        last = t.worldVersion();
    }
    // The middle object was moved under another parent, so the root is no longer in the leaf's
    // chain.
    root->transform().SetPosition({-50, 0, 0});
    EXPECT_EQ(t.worldVersion(), last) << "a former ancestor's move is not a change";
}

// A world position set under a chain of parents, some of them plain grouping objects at the
// origin and some moved, turned or scaled, is where the object then is.
TEST_F(LifecycleTest, AWorldPositionSetUnderAnyChainOfParentsIsWhereTheObjectIs) {
    // A local pose to give to one of the two parents.
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
    };
    const Pose plain{{0, 0, 0}, engine::Quaternion::identity(), {1, 1, 1}};
    const Pose moved{{4, -2, 7}, engine::Quaternion::identity(), {1, 1, 1}};
    const Pose turned{{0, 0, 0}, engine::Quaternion::AngleAxis(90, engine::Vector3::up()), {1, 1, 1}};
    // The uneven scale shows an axis mix-up or a missed division that a uniform one could hide.
    const Pose scaled{{0, 0, 0}, engine::Quaternion::identity(), {2, 0.5f, 4}};
    const Pose all{{-3, 1, 2}, engine::Quaternion::AngleAxis(30, engine::Vector3(1, 1, 0)), {2, 2, 2}};
    // The outer pose comes first, while the text names the inner one first: "plain under moved" is
    // outer moved, inner plain.
    struct Chain {
        const char* what;
        Pose outer, inner;
    };
    const Chain chains[] = {
        {"plain under plain", plain, plain},   {"plain under moved", moved, plain},
        {"plain under turned", turned, plain}, {"scaled under plain", plain, scaled},
        {"plain under all", all, plain},       {"all under plain", plain, all},
    };
    const engine::Vector3 target{10, 20, -5};
    for (const Chain& c : chains) {
        GameObject* outer = NewObject("Outer");
        GameObject* inner = NewObject("Inner", outer);
        GameObject* leaf = NewObject("Leaf", inner);
        // The poses are set as local ones after parenting, so the inner pose is relative to the
        // outer object. The objects of earlier rounds stay alive under the same names, which is
        // harmless because only pointers are used here.
        for (auto [object, pose] : {std::pair{outer, c.outer}, std::pair{inner, c.inner}}) {
            object->transform().SetLocalPosition(pose.position);
            object->transform().SetLocalRotation(pose.rotation);
            object->transform().SetLocalScale(pose.scale);
        }
        leaf->transform().SetPosition(target);
        const engine::Vector3 p = leaf->transform().position();
        EXPECT_NEAR(p.x, target.x, 1e-4) << c.what;
        EXPECT_NEAR(p.y, target.y, 1e-4) << c.what;
        EXPECT_NEAR(p.z, target.z, 1e-4) << c.what;
        // Checks the stored local position too: carried through the parent's matrix, it must come
        // back to the target. Reading the world position alone could pass on a kept value.
        const engine::Vector3 back = inner->transform().TransformPoint(leaf->transform().localPosition());
        EXPECT_NEAR(back.x, target.x, 1e-4) << c.what;
        EXPECT_NEAR(back.y, target.y, 1e-4) << c.what;
        EXPECT_NEAR(back.z, target.z, 1e-4) << c.what;
    }
}

TEST_F(LifecycleTest, LookupsSeeActiveObjectsOnly) {
    GameObject* a = NewObject("Plane");
    a->tag = "Player";
    GameObject* b = NewObject("Box");
    b->tag = "Target";
    GameObject* c = NewObject("Box2", b);
    c->tag = "Target";
    c->AddComponent<Recorder>()->recordSteps = false;

    EXPECT_EQ(GameObject::Find("Plane"), a);
    // A path walks from parent to child; the bare name also reaches a nested object, as the lookup
    // of "Box2" below relies on.
    EXPECT_EQ(GameObject::Find("Box/Box2"), c);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Target").size(), 2u);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), c->GetComponent<Recorder>());

    // Only the outer box is switched off, yet its child must vanish from every lookup as well: the
    // tag count drops from 2 to 0.
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("Box2"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Target").size(), 0u);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace

namespace {

// Runs a scripted change in its Update: what it switches off later in the same pass is skipped at once.
class Switcher : public Component {
public:
    // May be empty, and is during the first frame of the test below.
    std::function<void()> onUpdate;
    void Update() override {
        // Calling an empty std::function throws, so it is tested first.
        if (onUpdate) onUpdate();
    }
};

TEST_F(LifecycleTest, ChangesMadeDuringAPassReachTheRestOfThatPass) {
    GameObject* first = NewObject("First");
    // Added before the recorders, so that its Update comes first and its changes are made while
    // theirs are still to come.
    Switcher* switcher = first->AddComponent<Switcher>();
    // Placed between the switcher and the recorders under test, so that its removal shifts the
    // entries behind it.
    Recorder* doomed = NewObject("Doomed")->AddComponent<Recorder>();
    doomed->label = "doomed";
    doomed->recordSteps = false;
    GameObject* parent = NewObject("Parent");
    GameObject* child = NewObject("Child", parent);
    Recorder* a = child->AddComponent<Recorder>();
    a->label = "a";
    GameObject* other = NewObject("Other");
    Recorder* b = other->AddComponent<Recorder>();
    b->label = "b";
    // One ordinary frame first, so that the owed Start calls are done before the passes that are
    // compared.
    StepFrames(1);

    // Keeps only the Update entries, since switching objects also logs OnEnable and OnDisable, and
    // the other steps are recorded too.
    auto updates = [] {
        std::vector<std::string> seen;
        for (const std::string& call : g_calls)
            if (call.ends_with(".Update")) seen.push_back(call);
        return seen;
    };
    // The parent goes inactive and b is disabled before their turn in this very pass.
    switcher->onUpdate = [&] {
        // Reaches recorder a through its parent, while the next line reaches b through its own
        // flag: both ways of stopping must count at once.
        parent->SetActive(false);
        b->SetEnabled(false);
    };
    g_calls.clear();
    StepFrames(1);
    EXPECT_TRUE(updates().empty());

    // Back on, and a component ahead of them in the registry destroyed: the compacted registry
    // still runs exactly the live, enabled, active ones.
    switcher->onUpdate = [&] {
        parent->SetActive(true);
        b->SetEnabled(true);
        // Destruction waits for the end of the frame, so the pass right after this call still has
        // the doomed entry, and the following one runs without it.
        engine::Destroy(doomed);
    };
    g_calls.clear();
    StepFrames(1);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update", "b.Update"}));
    // The script must go before the next frame: doomed points to a destroyed component by then and
    // would be passed to Destroy again.
    switcher->onUpdate = nullptr;
    g_calls.clear();
    StepFrames(1);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update", "b.Update"}));
}

// Steps a class takes from a base of its own, and a class with a late step only.
class StepsFromABase : public Recorder {
public:
    // Set in the constructor, so the label is in place even for Awake.
    StepsFromABase() { label = "derived"; }
};
class LateOnly : public Component {
public:
    void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
};

// A step kept protected cannot be named from outside: it counts as declared.
class ProtectedUpdate : public Component {
protected:
    void Update() override {}
};

// Compared for equality at compile time, so a step too many fails the build just as a missing one
// does. A class that overrides no step yields 0.
static_assert(Component::StepsOf<LateOnly>() == Component::kLateUpdateStep);
static_assert(Component::StepsOf<ProtectedUpdate>() == Component::kUpdateStep);
// The class itself declares no step; all three come from Recorder.
static_assert(Component::StepsOf<StepsFromABase>() == Component::kAllSteps);
static_assert(Component::StepsOf<Component>() == 0);

TEST_F(LifecycleTest, EachClassTakesTheStepsItOrABaseDeclares) {
    NewObject("Derived")->AddComponent<StepsFromABase>();
    NewObject("Late")->AddComponent<LateOnly>();
    StepFrames(1, 0.02f);
    // Drops the first frame's entries, which include Awake, OnEnable and Start, so that only the
    // steps of the second frame are compared.
    g_calls.clear();
    StepFrames(1, 0.02f);
    // The order goes by step and then by component: the one with only a late step adds nothing
    // until the LateUpdate pass.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"derived.FixedUpdate", "derived.Update",
                                                 "derived.LateUpdate", "late.LateUpdate"}));
}

}  // namespace
