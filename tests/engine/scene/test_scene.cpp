/*
 * Checks the lifecycle of objects, components and scenes by having a probe component write each
 * callback into a journal. A test acts on the tree, steps the world, then takes the journal and
 * compares it with the exact order expected. Some effects come at once, such as Awake on an active
 * object, while deferred destroys and scene loads wait for a step. The scene tests register
 * builders by name first, because loading looks them up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/world.h"

using namespace engine;

namespace {

// Records every callback it gets into a shared journal.
struct Probe : Component {
  explicit Probe(std::vector<std::string>* j, std::string tag = "p") : journal(j), tag(std::move(tag)) {}
  std::vector<std::string>* journal;
  std::string tag;
  void Note(const char* what) { journal->push_back(tag + "." + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
};

struct SceneTest : ::testing::Test {
  std::vector<std::string> journal;  // outlives the world: objects write to it on teardown
  engine::testing::World world;
  // Empties the journal as it returns it, so each check sees only what happened since the one
  // before.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(SceneTest, LifecycleOrderAcrossFramesAndDestroy) {
  GameObject* go = GameObject::Create("A");
  // Awake and OnEnable run inside this call; Start waits for the first frame and comes only once.
  go->AddComponent<Probe>(&journal);
  EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable"}));
  world.Step();
  EXPECT_EQ(Take(), (Lines{"p.Start", "p.Update", "p.LateUpdate"}));
  world.Step();
  EXPECT_EQ(Take(), (Lines{"p.Update", "p.LateUpdate"}));
  Destroy(go);
  EXPECT_EQ(Take(), Lines{});  // deferred
  world.Step();
  // The object still gets this frame's updates, then is destroyed at the frame's end.
  EXPECT_EQ(Take(), (Lines{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(SceneTest, InactiveObjectDefersAwakeAndDisablePropagates) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  // Done before the component is added: under an inactive parent the child's component must not
  // wake, though the child's own flag stays true.
  parent->SetActive(false);
  auto* p = child->AddComponent<Probe>(&journal);
  EXPECT_EQ(Take(), Lines{});
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable"}));
  p->SetEnabled(false);
  EXPECT_EQ(Take(), Lines{"p.OnDisable"});
  world.Step();
  EXPECT_EQ(Take(), Lines{});  // disabled: no Start, no Update
  p->SetEnabled(true);
  // Disabled before its first frame, the probe has not had its Start yet, so it comes now, ahead
  // of the first Update.
  world.Step();
  EXPECT_EQ(Take(), (Lines{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), Lines{"p.OnDisable"});
}

TEST_F(SceneTest, DestroyImmediateRunsCallbacksNowAndRefsGoNull) {
  GameObject* go = GameObject::Create("A");
  GameObject* child = GameObject::Create("B", go);
  child->AddComponent<Probe>(&journal, "child");
  go->AddComponent<Probe>(&journal, "root");
  Take();
  Ref<GameObject> ref(go);
  Ref<Probe> probeRef(child->GetComponent<Probe>());
  DestroyImmediate(go);
  // Two passes, each from child to parent: every OnDisable comes before the first OnDestroy, so no
  // object is destroyed while another is still enabled.
  EXPECT_EQ(Take(), (Lines{"child.OnDisable", "root.OnDisable", "child.OnDestroy", "root.OnDestroy"}));
  EXPECT_FALSE(ref);
  // The child was not named in the destroy call, but it goes with its parent and references to its
  // components turn null as well.
  EXPECT_FALSE(probeRef);
  world.Step();
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(SceneTest, RefGenerationSurvivesSlotReuse) {
  GameObject* a = GameObject::Create("A");
  Ref<GameObject> ra(a);
  DestroyImmediate(a);
  GameObject* b = GameObject::Create("B");  // likely reuses the slot
  // Must be null even if B now sits where A was; an index alone could not tell the two apart.
  EXPECT_FALSE(ra);
  EXPECT_EQ(Ref<GameObject>(b).get(), b);
}

// Not derived from Component, so a lookup by this type has to cross from the component to its
// other base.
struct Hittable {
  virtual ~Hittable() = default;
  virtual int Hit() = 0;
};
struct Target : Component, Hittable {
  int Hit() override { return 7; }
};

TEST_F(SceneTest, GetComponentByInterfaceInChildrenAndParents) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root);
  GameObject* leaf = GameObject::Create("Leaf", mid);
  // Makes the leaf inactive through its parent, while its own flag stays on.
  mid->SetActive(false);
  leaf->AddComponent<Target>();
  EXPECT_EQ(root->GetComponentInChildren<Hittable>(), nullptr);  // inactive skipped by default
  ASSERT_NE(root->GetComponentInChildren<Hittable>(true), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Hittable>(true)->Hit(), 7);
  root->AddComponent<Target>();
  // The search upwards begins with the object itself, so the leaf's own Target is found before the
  // root's.
  EXPECT_EQ(leaf->GetComponentInParent<Target>(), leaf->GetComponent<Target>());
  // Holds the interface, not the component, and must still turn null when the component dies.
  Ref<Hittable> byInterface(leaf->GetComponent<Hittable>());
  EXPECT_TRUE(byInterface);
  DestroyImmediate(leaf);
  EXPECT_FALSE(byInterface);
}

TEST_F(SceneTest, SiblingOrderAndPaths) {
  GameObject* root = GameObject::Create("Canvas");
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", root);
  GameObject::Create("Ok", b);
  EXPECT_EQ(b->siblingIndex(), 1);
  // B moves from index 1 to 0 and pushes A to 1.
  b->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(a->siblingIndex(), 1);
  // A path given to Find starts at a root object, one given to FindChild at the caller. A bare
  // name is found at any depth.
  EXPECT_EQ(GameObject::Find("Canvas/B/Ok"), root->FindChild("B/Ok"));
  EXPECT_EQ(GameObject::Find("Ok")->path(), "Canvas/B/Ok");
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("Ok"), nullptr);  // Find sees active objects only
}

TEST_F(SceneTest, SetParentKeepsWorldPosition) {
  GameObject* p = GameObject::Create("P");
  p->transform().SetLocalPosition({100, 50});
  p->transform().SetLocalScale({2, 2, 1});
  GameObject* c = GameObject::Create("C");
  c->transform().SetLocalPosition({120, 70});
  c->SetParent(p, true);
  // To stay at x = 120 under a parent at 100 with scale 2, the local x becomes (120 - 100) / 2 =
  // 10 and the local scale 1 / 2 = 0.5.
  EXPECT_FLOAT_EQ(c->transform().position().x, 120);
  EXPECT_FLOAT_EQ(c->transform().localPosition().x, 10);
  EXPECT_FLOAT_EQ(c->transform().localScale().x, 0.5f);
  // With `false` the local values are kept instead, so without a parent the local 10 becomes the
  // world position.
  c->SetParent(nullptr, false);
  EXPECT_FLOAT_EQ(c->transform().position().x, 10);
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    std::vector<std::string>* j;
    explicit Spawner(std::vector<std::string>* j_) : j(j_) {}
    // Lets a single probe be added; otherwise each frame would add another.
    bool done = false;
    void Update() override {
      if (!done) gameObject()->AddComponent<Probe>(j, "late");
      done = true;
    }
  };
  GameObject::Create("S")->AddComponent<Spawner>(&journal);
  world.Step();
  // The probe wakes within the running Update, but gets no Start, Update or LateUpdate in that
  // same frame.
  EXPECT_EQ(Take(), (Lines{"late.Awake", "late.OnEnable"}));
  world.Step();
  EXPECT_EQ(Take(), (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(SceneTest, ApplicationEventsReachActiveComponents) {
  GameObject::Create("A")->AddComponent<Probe>(&journal);
  GameObject* off = GameObject::Create("B");
  off->AddComponent<Probe>(&journal, "off");
  // The probe has woken once and is now switched off; the Take below drops those lines, so the
  // journal starts empty.
  off->SetActive(false);
  Take();
  world.Pause(true);
  world.Step();
  // Only the first line is compared here, and only the last one after Quit, so the frame's own
  // updates may stand beside them.
  EXPECT_EQ(journal.front(), "p.Pause");
  Take();
  world.Quit();
  world.Step();
  EXPECT_EQ(journal.back(), "p.Quit");
}

TEST_F(SceneTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created before the probe, whose frame must be complete in spite of the exception.
  GameObject::Create("T")->AddComponent<Thrower>();
  GameObject::Create("A")->AddComponent<Probe>(&journal);
  Take();
  world.Step();
  EXPECT_TRUE(world.Logged("boom"));
  EXPECT_EQ(Take(), (Lines{"p.Start", "p.Update", "p.LateUpdate"}));
}

struct SceneLoadTest : SceneTest {
  void SetUp() override {
    // The builder runs during a later step and reaches the journal through `this`, so the fixture
    // has to outlive the load.
    Scenes().Register("One", [this](Scene&) {
      GameObject* go = GameObject::Create("OneRoot");
      auto* p = go->AddComponent<Probe>(&journal, "one");
      // Builder values are set before Awake runs.
      p->tag = "one-built";
    });
    Scenes().Register("Two", [this](Scene&) { GameObject::Create("TwoRoot")->AddComponent<Probe>(&journal, "two"); });
  }
};

TEST_F(SceneLoadTest, LoadSceneReplacesObjectsButKeepsKeptOnes) {
  GameObject* kept = GameObject::Create("Hub");
  DontDestroyOnLoad(kept);
  std::vector<std::string> changes;
  auto sub = Scenes().activeSceneChanged.Subscribe(
      [&](const std::string& from, const std::string& to) { changes.push_back(from + ">" + to); });
  ASSERT_TRUE(Scenes().LoadScene("One"));
  // LoadScene only asks for the change. The step carries it out after its updates, so the new
  // probe wakes but does not start in this frame.
  world.Step();
  EXPECT_EQ(Take(), (Lines{"one-built.Awake", "one-built.OnEnable"}));
  ASSERT_TRUE(Scenes().LoadScene("Two"));
  world.Step();
  Lines got = Take();
  // One frame in full: the old scene gets its first Start and updates, then is disabled and
  // destroyed, and only after that does the new scene wake.
  EXPECT_EQ(got, (Lines{"one-built.Start", "one-built.Update", "one-built.LateUpdate", "one-built.OnDisable",
                        "one-built.OnDestroy", "two.Awake", "two.OnEnable"}));
  EXPECT_EQ(changes, (Lines{"Untitled>One", "One>Two"}));
  EXPECT_EQ(GameObject::Find("Hub"), kept);
  EXPECT_EQ(GameObject::Find("OneRoot"), nullptr);
  // An unknown name is refused at once by the return value, with no step needed.
  EXPECT_FALSE(Scenes().LoadScene("Missing"));
}

TEST_F(SceneLoadTest, ObjectKeptByTheBuilderStillWakes) {
  Scenes().Register("WithHub", [this](Scene&) {
    GameObject* hub = GameObject::Create("Hub");
    hub->AddComponent<Probe>(&journal, "hub");
    // Moves the object out of the scene while it is still being built; it must not be missed when
    // the scene's objects are woken.
    DontDestroyOnLoad(hub);
  });
  ASSERT_TRUE(Scenes().LoadScene("WithHub"));
  world.Step();
  EXPECT_EQ(Take(), (Lines{"hub.Awake", "hub.OnEnable"}));
  ASSERT_TRUE(Scenes().LoadScene("Two"));
  // The first step carries out the load, the second shows that the hub is still there a frame
  // later.
  world.Step(2);
  EXPECT_NE(GameObject::Find("Hub"), nullptr);
}

TEST_F(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  auto op = Scenes().LoadSceneAsync("One");
  ASSERT_TRUE(op);
  // Set before the first step, since a load that is allowed could finish in it.
  op->allowSceneActivation = false;
  world.Step(10);
  // 0.9 means loaded but not activated: the old scene stays active for as long as the flag is off.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(Scenes().activeScene().name(), "Untitled");
  bool completed = false;
  // Added while the load is held, so the callback can only come from the activation in the next
  // step.
  op->completed.Add([&] { completed = true; });
  op->allowSceneActivation = true;
  world.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(Scenes().activeScene().name(), "One");
}

}  // namespace
