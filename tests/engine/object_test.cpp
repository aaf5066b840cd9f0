/*
 * Checks game objects and their components inside a scene: world placement through parents,
 * lookups, the order of lifecycle notices, delayed destruction, moves between scenes and calls by
 * method name. Most lifecycle tests attach Recorder components that share one journal, run a frame
 * or flush, then take the journal and compare it with the exact expected order. Taking it also
 * empties it, so each comparison covers only what happened since the last one. Objects belong to
 * their scene, and the raw pointers used here are good only until a destruction is carried out.
 */
#include "engine/object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "tests/engine/bare_engine.h"

namespace {

using eng::GameObject;
using eng::Vec3;

void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// Writes every notice it gets into a shared journal as "label.Notice".
class Recorder : public eng::Component {
 public:
  // With no arguments it has no journal, and Note then records nothing.
  explicit Recorder(std::vector<std::string>* journal = nullptr, std::string label = "")
      : journal_(journal), label_(std::move(label)) {}
  static void Describe(eng::TypeInfo<Recorder>&) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    // The callback is taken out of the member before it runs, so it fires once, stays alive during
    // its own call and may set a new one. "Update" is already noted by then, so whatever the
    // callback causes is journalled after it.
    if (onUpdate) std::exchange(onUpdate, nullptr)(*this);
  }
  void OnDestroy() override { Note("OnDestroy"); }

  /// Runs once, in the next Update.
  std::function<void(Recorder&)> onUpdate;

 private:
  void Note(const char* what) {
    if (journal_) journal_->push_back(label_ + "." + what);
  }
  std::vector<std::string>* journal_;
  std::string label_;
};

class ObjectTest : public ::testing::Test {
 protected:
  // Runs again for each test against the one global registry, so the same type is added under the
  // same name many times.
  ObjectTest() { eng::Registry::Global().Add<Recorder>("Recorder"); }
  eng::Scene& scene() { return bare_.scene(); }
  // Hands over the entries so far and leaves the journal empty for the next check.
  std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

  std::vector<std::string> journal_;  // outlives the scene, which notes its end here
  evc_test::BareEngine bare_;
};

using Strings = std::vector<std::string>;

// --- transforms ---

struct TransformCase {
  const char* name;
  // The first two rows are local values as set on parent and child; the third is what the child
  // must then report in world space.
  Vec3 parentPos, parentEuler, parentScale;
  Vec3 childLocal, childEuler, childScale;
  Vec3 worldPos, worldEuler, worldScale;
};

TEST_F(ObjectTest, WorldTransformFollowsTheParentChain) {
  // A child's offset is scaled by the parent, turned about z, then added to the parent's position.
  // In "scale then turn", (1, 2) becomes (2, 4), then (-2, -4) after 180 degrees, and (3, 1) once
  // (5, 5) is added. Euler angles add and scales multiply axis by axis. "depth adds up" shows that
  // the parent's x and y angles do not move the child: z is -1 + 3 * 2 = 5, while x and y stay 0.
  const TransformCase cases[] = {
      {"plain offset",
       {1, 2, 0},
       {},
       {1, 1, 1},
       {3, 4, 0},
       {},
       {1, 1, 1},
       {4, 6, 0},
       {},
       {1, 1, 1}},
      {"parent scale stretches the offset",
       {1, 0, 0},
       {},
       {2, 3, 1},
       {1, 1, 0},
       {},
       {1, 1, 1},
       {3, 3, 0},
       {},
       {2, 3, 1}},
      {"parent turn of 90 degrees",
       {0, 0, 0},
       {0, 0, 90},
       {1, 1, 1},
       {1, 0, 0},
       {0, 0, 10},
       {1, 1, 1},
       {0, 1, 0},
       {0, 0, 100},
       {1, 1, 1}},
      {"scale then turn",
       {5, 5, 0},
       {0, 0, 180},
       {2, 2, 1},
       {1, 2, 0},
       {},
       {0.5f, 0.5f, 1},
       {3, 1, 0},
       {0, 0, 180},
       {1, 1, 1}},
      {"depth adds up",
       {0, 0, -1},
       {10, 20, 30},
       {1, 1, 2},
       {0, 0, 3},
       {1, 2, 3},
       {1, 1, 1},
       {0, 0, 5},
       {11, 22, 33},
       {1, 1, 2}},
  };
  for (const auto& c : cases) {
    GameObject* parent = scene().CreateObject("Parent");
    parent->SetLocalPosition(c.parentPos);
    parent->SetLocalEulerAngles(c.parentEuler);
    parent->SetLocalScale(c.parentScale);
    GameObject* child = scene().CreateObject("Child", parent);
    child->SetLocalPosition(c.childLocal);
    child->SetLocalEulerAngles(c.childEuler);
    child->SetLocalScale(c.childScale);

    ExpectNear(child->position(), c.worldPos, std::string(c.name) + ": position");
    ExpectNear(child->eulerAngles(), c.worldEuler, std::string(c.name) + ": euler");
    ExpectNear(child->lossyScale(), c.worldScale, std::string(c.name) + ": scale");

    // Setting the world values back must give the same local values.
    Vec3 local = child->localPosition(), localEuler = child->localEulerAngles();
    // Clearing the local values first means the checks below pass only if the world setters work
    // them out again from the parent.
    child->SetLocalPosition({});
    child->SetLocalEulerAngles({});
    child->SetPosition(c.worldPos);
    child->SetEulerAngles(c.worldEuler);
    ExpectNear(child->localPosition(), local, std::string(c.name) + ": SetPosition");
    ExpectNear(child->localEulerAngles(), localEuler, std::string(c.name) + ": SetEulerAngles");

    Vec3 p{0.25f, -2, 0};
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p,
               std::string(c.name) + ": point round trip");
    // Destroy only marks the parent; the flush removes it at once, together with its child, so the
    // next case starts with an empty scene.
    scene().Destroy(parent);
    scene().FlushDestroyed();
  }
}

TEST_F(ObjectTest, SetParentKeepsWorldPlacementOnlyWhenAsked) {
  GameObject* a = scene().CreateObject("A");
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalEulerAngles({0, 0, 90});
  a->SetLocalScale({2, 2, 1});
  GameObject* kept = scene().CreateObject("Kept");
  kept->SetLocalPosition({1, 2, 0});
  kept->SetLocalEulerAngles({0, 0, 30});
  GameObject* moved = scene().CreateObject("Moved");
  moved->SetLocalPosition({1, 2, 0});

  // To stay at world (1, 2), the offset (-9, 2) from A is turned back by 90 degrees to (2, 9) and
  // halved, giving a local position of (1, 4.5). The local angle becomes 30 - 90 = -60 and the
  // local scale 0.5.
  kept->SetParent(a, true);
  ExpectNear(kept->position(), {1, 2, 0}, "kept position");
  ExpectNear(kept->eulerAngles(), {0, 0, 30}, "kept euler");
  ExpectNear(kept->lossyScale(), {1, 1, 1}, "kept scale");
  // The local values stay, so the object jumps: (1, 2) doubles to (2, 4), turns to (-4, 2) and
  // lands at (6, 2) from A's (10, 0).
  moved->SetParent(a, false);
  ExpectNear(moved->localPosition(), {1, 2, 0}, "local kept");
  ExpectNear(moved->position(), {6, 2, 0}, "moved with its parent");
  EXPECT_EQ(a->childCount(), 2u);
  // Both objects left the root list when they went under A, so A is the only root.
  EXPECT_EQ(scene().roots().size(), 1u);

  // Without a second argument the world placement is kept, as the unchanged position shows.
  kept->SetParent(nullptr);
  ExpectNear(kept->position(), {1, 2, 0}, "back at the root");
  EXPECT_EQ(scene().roots().size(), 2u);

  // An object cannot go under its own child.
  a->SetParent(moved);
  // A refused move changes neither side's links and reports the reason in the log.
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(moved->parent(), a);
  EXPECT_TRUE(bare_.log().Contains("error: cannot put A under its own descendant A/Moved"));

  // Nor under an object of another scene, and an object not yet in its scene stays put.
  eng::Scene other(bare_.engine(), "other");
  a->SetParent(other.CreateObject("Elsewhere"));
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(bare_.log().Contains("error: cannot put A under Elsewhere of another scene"));
  // Built directly rather than through CreateObject, so the scene does not hold it in its tree.
  GameObject loose(scene(), "Loose");
  loose.SetParent(a);
  EXPECT_EQ(loose.parent(), nullptr);
  // Only Moved is left under A: Kept went back to the root and Loose was refused.
  EXPECT_EQ(a->childCount(), 1u);
  EXPECT_TRUE(bare_.log().Contains("error: cannot move Loose: it is not in its scene yet"));
}

// --- finding ---

TEST_F(ObjectTest, FindsByNameTagAndPath) {
  GameObject* canvas = scene().CreateObject("Canvas");
  GameObject* panel = scene().CreateObject("Panel", canvas);
  GameObject* button = scene().CreateObject("Button", panel);
  button->SetTag("Dirty");
  GameObject* hidden = scene().CreateObject("Hidden", canvas);
  hidden->SetTag("Dirty");
  GameObject* inHidden = scene().CreateObject("Deep", hidden);
  // Deep keeps its own active flag but counts as inactive through its parent. That is why
  // activeInHierarchy and activeSelf differ at the end of this test.
  hidden->SetActive(false);
  // A second "Button" that comes later in the tree, at the root, so that searches have to show
  // which of the two they return.
  GameObject* second = scene().CreateObject("Button");
  second->SetTag("Dirty");

  struct Case {
    const char* what;
    GameObject* got;
    GameObject* want;
  };
  // Searches over the scene by bare name or tag skip inactive objects and everything below them,
  // while lookups by path still reach them. The first match is depth first: the Button under
  // Canvas/Panel comes before the one at the root.
  const Case cases[] = {
      {"Find depth first", scene().Find("Button"), button},
      {"Find skips inactive", scene().Find("Hidden"), nullptr},
      {"Find skips under inactive", scene().Find("Deep"), nullptr},
      {"FindPath finds inactive", scene().FindPath("Canvas/Hidden/Deep"), inHidden},
      {"FindPath of a root", scene().FindPath("Canvas"), canvas},
      {"FindPath with a missing step", scene().FindPath("Canvas/Nope/Button"), nullptr},
      {"FindPath of an unknown root", scene().FindPath("Nope"), nullptr},
      {"relative Find", canvas->Find("Panel/Button"), button},
      {"relative Find of an inactive child", canvas->Find("Hidden"), hidden},
      {"relative Find past the end", panel->Find("Button/More"), nullptr},
      {"empty relative path", canvas->Find(""), nullptr},
      {"FindWithTag", scene().FindWithTag("Dirty"), button},
      {"FindWithTag of nothing", scene().FindWithTag("Pet"), nullptr},
      {"GetChild past the end", canvas->GetChild(2), nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  // Hidden carries the tag too but is left out because it is inactive; the others come in tree
  // order.
  EXPECT_EQ(scene().FindAllWithTag("Dirty"), (std::vector<GameObject*>{button, second}));
  EXPECT_EQ(inHidden->Path(), "Canvas/Hidden/Deep");
  EXPECT_FALSE(inHidden->activeInHierarchy());
  EXPECT_TRUE(inHidden->activeSelf());
}

// --- lifecycle ---

TEST_F(ObjectTest, LifecycleRunsInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  GameObject* o = scene().CreateObject("O");
  o->AddComponent<Recorder>(&journal_, "A");
  // On an active object both notices come from within AddComponent, before any frame runs.
  EXPECT_EQ(TakeJournal(), (Strings{"A.Awake", "A.OnEnable"}));

  bare_.Frame();
  bare_.Frame();
  // Start waits for the first frame and runs ahead of the first Update there; the second frame
  // brings only Update.
  EXPECT_EQ(TakeJournal(), (Strings{"A.Start", "A.Update", "A.Update"}));

  eng::Ref<GameObject> ref(o);
  scene().Destroy(o);
  scene().Destroy(o);  // asking twice changes nothing
  EXPECT_TRUE(o->destroyRequested());
  EXPECT_EQ(scene().Find("O"), o) << "still there until the end of the frame";
  bare_.Frame();
  // The object marked for destruction still gets its Update in this frame and is taken down only
  // afterwards. The pointer o must not be used from here on, which the emptied Ref reflects.
  EXPECT_EQ(TakeJournal(), (Strings{"A.Update", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene().Find("O"), nullptr);
}

TEST_F(ObjectTest, InactiveObjectsWakeWhenFirstShown) {
  GameObject* parent = scene().CreateObject("Parent");
  GameObject* child = scene().CreateObject("Child", parent);
  GameObject* hiddenChild = scene().CreateObject("HiddenChild", parent);
  hiddenChild->SetActive(false);
  parent->SetActive(false);
  // Both components are attached while the parent is inactive, so even Awake is held back.
  child->AddComponent<Recorder>(&journal_, "C");
  hiddenChild->AddComponent<Recorder>(&journal_, "H");
  bare_.Frame();
  EXPECT_EQ(TakeJournal(), Strings{}) << "nothing runs on hidden objects";

  parent->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Strings{"C.Awake", "C.OnEnable"}))
      << "a child hidden by itself stays asleep";
  bare_.Frame();
  EXPECT_EQ(TakeJournal(), (Strings{"C.Start", "C.Update"}));

  parent->SetActive(false);
  // Hiding what is already hidden sends nothing, so a single OnDisable is expected.
  parent->SetActive(false);
  EXPECT_EQ(TakeJournal(), (Strings{"C.OnDisable"}));
  parent->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Strings{"C.OnEnable"})) << "Awake and Start come once only";

  hiddenChild->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Strings{"H.Awake", "H.OnEnable"}));

  // A disabled component wakes but is not enabled, and never starts until it is.
  GameObject* late = scene().CreateObject("Late");
  late->SetActive(false);
  // Attached asleep and switched off before its object is ever shown, so that Awake and OnEnable
  // can be told apart.
  auto* d = late->AddComponent<Recorder>(&journal_, "D");
  d->SetEnabled(false);
  late->SetActive(true);
  bare_.Frame();
  // D.Awake comes from SetActive above. H was shown earlier, but its Start waited for this frame,
  // where pending Starts run before the first Update. D is disabled and gets neither Start nor
  // Update.
  EXPECT_EQ(TakeJournal(), (Strings{"D.Awake", "H.Start", "C.Update", "H.Update"}));
  d->SetEnabled(true);
  EXPECT_EQ(TakeJournal(), (Strings{"D.OnEnable"}));
  bare_.Frame();
  // D starts before the others update, yet updates last, because updates follow the order of the
  // tree and Late is the last root.
  EXPECT_EQ(TakeJournal(), (Strings{"D.Start", "C.Update", "H.Update", "D.Update"}));
}

TEST_F(ObjectTest, ComponentsAttachedWhileLoadingWaitForRunAwake) {
  // A new scene counts as loading until RunAwake is called: components attached to it stay silent
  // even on active objects.
  eng::Scene loading(bare_.engine(), "loading");
  GameObject* o = loading.CreateObject("O");
  o->AddComponent<Recorder>(&journal_, "L");
  GameObject* hidden = loading.CreateObject("Hidden");
  hidden->AddComponent<Recorder>(&journal_, "Q");
  hidden->SetActive(false);
  EXPECT_EQ(TakeJournal(), Strings{});
  loading.RunAwake();
  // Q gets nothing, as its object is hidden when the pass runs.
  EXPECT_EQ(TakeJournal(), (Strings{"L.Awake", "L.OnEnable"}));
  loading.RunAwake();
  EXPECT_EQ(TakeJournal(), Strings{}) << "a second pass wakes nothing twice";
}

TEST_F(ObjectTest, DestroyingDuringUpdateIsSafe) {
  GameObject* a = scene().CreateObject("A");
  GameObject* b = scene().CreateObject("B");
  GameObject* bChild = scene().CreateObject("BChild", b);
  auto* ra = a->AddComponent<Recorder>(&journal_, "A");
  b->AddComponent<Recorder>(&journal_, "B");
  bChild->AddComponent<Recorder>(&journal_, "K");
  bare_.Frame();
  // Drops the Awake, OnEnable, Start and first Update entries so that only the next frame is
  // compared.
  TakeJournal();

  // A destroys B's child, then B, then its own component, then makes a new object; B still
  // updates this frame, everything goes at the end of it.
  ra->onUpdate = [&](Recorder& self) {
    self.scene().Destroy(bChild);
    self.scene().Destroy(b);
    self.scene().Destroy(&self);
    self.scene().Destroy(&self);
    self.scene().CreateObject("New")->AddComponent<Recorder>(&journal_, "N");
  };
  bare_.Frame();
  // The requests were made in the order K, B, A, but the takedown follows the tree: A, B, then B's
  // child K. Each component gets OnDisable and OnDestroy together before the next one's turn. N
  // wakes at once but neither starts nor updates until the next frame.
  EXPECT_EQ(TakeJournal(),
            (Strings{"A.Update", "N.Awake", "N.OnEnable", "B.Update", "K.Update", "A.OnDisable",
                     "A.OnDestroy", "B.OnDisable", "B.OnDestroy", "K.OnDisable", "K.OnDestroy"}));
  EXPECT_EQ(scene().Find("B"), nullptr);
  // Only A's component was destroyed; the object itself stays, with an empty component list.
  EXPECT_EQ(a->components().size(), 0u);
  bare_.Frame();
  EXPECT_EQ(TakeJournal(), (Strings{"N.Start", "N.Update"}));
}

// The list of components a pass walks is kept from frame to frame: what an earlier
// component hides, shows, switches off, adds or moves in the same pass must still be seen
// by that pass and the next as if the tree were walked afresh (an object shown or a
// component added during a pass joins from the next one).
TEST_F(ObjectTest, APassSeesWhatEarlierComponentsChangedInIt) {
  GameObject* a = scene().CreateObject("A");
  GameObject* b = scene().CreateObject("B");
  GameObject* c = scene().CreateObject("C");
  auto* ra = a->AddComponent<Recorder>(&journal_, "A");
  auto* rb = b->AddComponent<Recorder>(&journal_, "B");
  c->AddComponent<Recorder>(&journal_, "C");
  // Two frames get the Starts out of the way and leave the pass in its steady state before the
  // first change.
  bare_.Frame();
  bare_.Frame();
  TakeJournal();

  // The steps build on one another: each starts from the tree the one before it left, so they
  // cannot be reordered or dropped on their own.
  struct Step {
    const char* what;
    std::function<void()> change;  // done by A's Update
    Strings thisFrame, nextFrame;
  };
  // Showing B lets it update only from the next frame, but switching its component on lets it
  // update later in the same pass. D, added to C, wakes at once and starts at the head of the next
  // frame, ahead of A's Update. Moving C under A leaves the running pass in its old order; the
  // next one walks depth first and so reaches C and D before B.
  const Step steps[] = {
      {"B hidden",
       [&] { b->SetActive(false); },
       {"A.Update", "B.OnDisable", "C.Update"},
       {"A.Update", "C.Update"}},
      {"B shown again",
       [&] { b->SetActive(true); },
       {"A.Update", "B.OnEnable", "C.Update"},
       {"A.Update", "B.Update", "C.Update"}},
      {"B's component switched off",
       [&] { rb->SetEnabled(false); },
       {"A.Update", "B.OnDisable", "C.Update"},
       {"A.Update", "C.Update"}},
      {"B's component switched on",
       [&] { rb->SetEnabled(true); },
       {"A.Update", "B.OnEnable", "B.Update", "C.Update"},
       {"A.Update", "B.Update", "C.Update"}},
      {"a component added to C",
       [&] { c->AddComponent<Recorder>(&journal_, "D"); },
       {"A.Update", "D.Awake", "D.OnEnable", "B.Update", "C.Update"},
       {"D.Start", "A.Update", "B.Update", "C.Update", "D.Update"}},
      {"C moved under A",
       [&] { c->SetParent(a); },
       {"A.Update", "B.Update", "C.Update", "D.Update"},
       {"A.Update", "C.Update", "D.Update", "B.Update"}},
  };
  for (const Step& s : steps) {
    // Holds s by reference, which is fine because the callback is used up by the Frame call right
    // below.
    ra->onUpdate = [&](Recorder&) { s.change(); };
    bare_.Frame();
    EXPECT_EQ(TakeJournal(), s.thisFrame) << s.what;
    bare_.Frame();
    EXPECT_EQ(TakeJournal(), s.nextFrame) << s.what << ", next frame";
  }
}

// All three objects of a chain are marked, so each one below the top is reached both by its own
// request and through its parent.
TEST_F(ObjectTest, AParentAndItsChildDestroyedTogetherGoOnceInEitherOrder) {
  for (bool parentFirst : {true, false}) {
    GameObject* parent = scene().CreateObject("P");
    GameObject* child = scene().CreateObject("C", parent);
    GameObject* grandchild = scene().CreateObject("G", child);
    parent->AddComponent<Recorder>(&journal_, "P");
    grandchild->AddComponent<Recorder>(&journal_, "G");
    TakeJournal();
    // The middle object is always requested second; only the ends swap places. It has no
    // component, so it leaves no entries.
    scene().Destroy(parentFirst ? parent : grandchild);
    scene().Destroy(child);
    scene().Destroy(parentFirst ? grandchild : parent);
    scene().FlushDestroyed();
    // The same list is expected for both orders: the parent goes before the grandchild, and each
    // is noticed once. Neither Start nor Update appears, as no frame was run.
    EXPECT_EQ(TakeJournal(), (Strings{"P.OnDisable", "P.OnDestroy", "G.OnDisable", "G.OnDestroy"}))
        << parentFirst;
    EXPECT_TRUE(scene().roots().empty()) << parentFirst;
  }
}

TEST_F(ObjectTest, SceneEndNoticesEveryObjectBeforeItGoes) {
  auto other = std::make_unique<eng::Scene>(bare_.engine(), "other");
  // Must come before the components are attached, so that they wake on being added and have
  // something to end.
  other->RunAwake();
  other->CreateObject("X")->AddComponent<Recorder>(&journal_, "X");
  GameObject* hidden = other->CreateObject("Y");
  hidden->AddComponent<Recorder>(&journal_, "Y");
  // Y has already been given its OnDisable here, and that entry is dropped with the next line.
  // When the scene ends it therefore gets only OnDestroy, while X still gets both.
  hidden->SetActive(false);
  TakeJournal();
  other.reset();
  EXPECT_EQ(TakeJournal(), (Strings{"X.OnDisable", "X.OnDestroy", "Y.OnDestroy"}));
}

TEST_F(ObjectTest, SurvivorsMoveToTheNextScene) {
  GameObject* keep = scene().CreateObject("SoundRoot");
  GameObject* keepChild = scene().CreateObject("Music", keep);
  keepChild->AddComponent<Recorder>(&journal_, "M");
  // Set on the root alone; its child travels with it, and the unmarked Level is not among the
  // survivors.
  keep->DontDestroyOnLoad();
  scene().CreateObject("Level");

  eng::Scene next(bare_.engine(), "next");
  next.RunAwake();
  auto survivors = scene().TakeSurvivors();
  ASSERT_EQ(survivors.size(), 1u);
  // Ownership passes to the new scene while the objects stay where they are in memory, so
  // keepChild is still valid below.
  for (auto& s : survivors) next.Adopt(std::move(s));
  EXPECT_EQ(scene().Find("SoundRoot"), nullptr);
  EXPECT_EQ(next.FindPath("SoundRoot/Music"), keepChild);
  // Adopting has to update the scene link all the way down, for the child object and for its
  // component as well.
  EXPECT_EQ(&keepChild->scene(), &next);
  EXPECT_EQ(&keepChild->components()[0]->scene(), &next);
}

// --- calls by name ---

class Receiver : public eng::Component {
 public:
  // Lists the methods that can be called by name. Each one's parameter type decides which
  // arguments SendMessage accepts for it.
  static void Describe(eng::TypeInfo<Receiver>& t) {
    t.Method("Ping", &Receiver::Ping)
        .Method("OpenGame", &Receiver::OpenGame)
        .Method("SetSound", &Receiver::SetSound);
  }
  void Ping() { calls.push_back("Ping"); }
  void OpenGame(int i) { calls.push_back("OpenGame " + std::to_string(i)); }
  void SetSound(bool on) { calls.push_back(on ? "SetSound on" : "SetSound off"); }
  std::vector<std::string> calls;
};

// Has no Describe and is never added to the registry, so its type() is null; the tests use it to
// show that such a component can still be attached.
class Unregistered : public eng::Component {};

TEST_F(ObjectTest, RegistryMakesComponentsByName) {
  auto& registry = eng::Registry::Global();
  registry.Add<Receiver>("Receiver");
  EXPECT_NE(registry.Find("BoxCollider2D"), nullptr);
  EXPECT_NE(registry.Find("Button"), nullptr);
  EXPECT_EQ(registry.Find("Collider2D"), nullptr) << "only the shapes are made by name";
  // An unknown name gives null, so a caller has to check the result before attaching it.
  EXPECT_EQ(registry.Create("Nope"), nullptr);

  auto made = registry.Create("Receiver");
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made->type(), nullptr);
  EXPECT_EQ(made->type()->name, "Receiver");
  EXPECT_NE(made->type()->FindMethod("OpenGame"), nullptr);
  GameObject* o = scene().CreateObject("O");
  // Attach takes over ownership, so made is empty afterwards. The type found by name and the one
  // found by C++ type must be the same entry.
  EXPECT_EQ(o->Attach(std::move(made))->type(), registry.Find(std::type_index(typeid(Receiver))));
  EXPECT_EQ(o->AddComponent<Unregistered>()->type(), nullptr);
}

TEST_F(ObjectTest, SendMessageCallsOperationsByName) {
  eng::Registry::Global().Add<Receiver>("Receiver");
  GameObject* menu = scene().CreateObject("Menu");
  GameObject* o = scene().CreateObject("Buttons", menu);
  // Sits ahead of the receivers and has no described methods; the call has to pass over it without
  // an error.
  o->AddComponent<Unregistered>();
  auto* first = o->AddComponent<Receiver>();
  // A second receiver on the same object, because a message goes to each component that has the
  // method and not just to the first.
  auto* second = o->AddComponent<Receiver>();

  struct Case {
    const char* method;
    eng::MethodArg arg;
    bool ok;
    Strings calls;  // of each receiver
    const char* error;
  };
  // Arguments are not converted: true is refused for the int of OpenGame and the string "on" for
  // the bool of SetSound. In the failing rows no receiver is called, and the error names the
  // object by its full path.
  const Case cases[] = {
      {"Ping", {}, true, {"Ping"}, nullptr},
      {"OpenGame", 4, true, {"OpenGame 4"}, nullptr},
      {"SetSound", false, true, {"SetSound off"}, nullptr},
      {"OpenGame",
       true,
       false,
       {},
       "error: operation OpenGame of Receiver on Menu/Buttons does not take a bool"},
      {"SetSound",
       std::string("on"),
       false,
       {},
       "error: operation SetSound of Receiver on Menu/Buttons does not take a string"},
      {"Fly", {}, false, {}, "error: no operation Fly on Menu/Buttons"},
  };
  for (const auto& c : cases) {
    // Starts each row with an empty log, so an earlier error can neither satisfy a later row nor
    // spoil the check that success logs nothing.
    bare_.log().ClearLines();
    first->calls.clear();
    second->calls.clear();
    EXPECT_EQ(o->SendMessage(c.method, c.arg), c.ok) << c.method;
    EXPECT_EQ(first->calls, c.calls) << c.method;
    EXPECT_EQ(second->calls, c.calls) << c.method;
    if (c.error) {
      EXPECT_TRUE(bare_.log().Contains(c.error)) << c.method;
    } else {
      EXPECT_TRUE(bare_.log().Lines().empty()) << c.method;
    }
  }
}

}  // namespace
