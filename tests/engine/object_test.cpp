/*
 * Pins down the life of engine objects, from creation through start, update and hiding to
 * destruction, together with lookup, cameras, scenes and frame time. The tests build a small
 * engine, step it by hand and look at the result; Spy writes its callbacks to a journal, so their
 * order across objects can be compared. Two rules run through them: destruction and loadScene wait
 * for the end of the frame, though lookups pass over a dying object at once, and order follows the
 * age of the objects, not of their behaviours.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;

// Records the order of its callbacks into a shared journal.
struct Spy : engine::Behaviour {
  // Borrowed, not owned. Spies that share one journal show the order between objects, not just
  // within one.
  std::vector<std::string>* journal;
  std::string name;
  Spy(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
  void start() override { journal->push_back(name + ".start"); }
  void update() override { journal->push_back(name + ".update"); }
  void onEnable() override { journal->push_back(name + ".enable"); }
  void onDisable() override { journal->push_back(name + ".disable"); }
  void onDestroy() override { journal->push_back(name + ".destroy"); }
};

TEST(ObjectTest, ReferenceReadsAbsentOnlyAfterTheFrameOfDestruction) {
  Engine e;
  GameObject& a = e.createObject("a");
  GameObject& child = e.createObject("child", &a);
  // Taken while both objects live. Unlike the plain references above, these may still be tested
  // once the objects are gone.
  ObjectRef ra = a, rc = child;
  a.destroy();
  EXPECT_TRUE(ra) << "destruction waits for the end of the frame";
  EXPECT_EQ(e.find("a"), nullptr) << "a dying object is no longer found";
  e.step(1.0 / 60);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc) << "children die with their parent";
  // A new object reusing the slot does not revive the old reference.
  GameObject& b = e.createObject("b");
  EXPECT_FALSE(ra);
  EXPECT_EQ(ObjectRef(b).get(), &b);
}

TEST(ObjectTest, StartRunsOnceBeforeFirstUpdateAndHiddenObjectsWait) {
  Engine e;
  std::vector<std::string> j;
  GameObject& shown = e.createObject("shown");
  shown.addBehaviour<Spy>(&j, "s");
  GameObject& hidden = e.createObject("hidden");
  hidden.addBehaviour<Spy>(&j, "h");
  // Hidden before its first frame, it neither starts nor reports a disable, so the first journal
  // has no entry from h.
  hidden.setActive(false);
  e.step(1.0 / 60);
  e.step(1.0 / 60);
  EXPECT_EQ(j, (std::vector<std::string>{"s.start", "s.update", "s.update"}));
  j.clear();
  hidden.setActive(true);
  e.step(1.0 / 60);
  // The first showing brings start alone, without enable. Starts run ahead of the frame's updates,
  // so h.start precedes s.update although its object is the younger.
  EXPECT_EQ(j, (std::vector<std::string>{"h.start", "s.update", "h.update"}));
  j.clear();
  hidden.setActive(false);
  hidden.destroy();
  e.step(1.0 / 60);
  // h has started by now, so hiding it does report a disable. The destroy comes last, after the
  // frame's updates.
  EXPECT_EQ(j, (std::vector<std::string>{"h.disable", "s.update", "h.destroy"}));
}

TEST(ObjectTest, SelfDestructionDuringUpdateIsSafe) {
  struct Suicide : engine::Behaviour {
    int* updates;
    explicit Suicide(int* u) : updates(u) {}
    void update() override {
      ++*updates;
      // The object has to outlive this call, because its own update is still running. It goes when
      // the frame ends, and the next two frames find nothing to update.
      gameObject().destroy();
    }
  };
  Engine e;
  int updates = 0;
  e.createObject("x").addBehaviour<Suicide>(&updates);
  e.stepFrames(3);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(e.objects().empty());
}

TEST(ObjectTest, WorldAndLocalPositionsComposeThroughParents) {
  Engine e;
  GameObject& parent = e.createObject("p");
  parent.setLocalPosition({1, 2, 0});
  parent.setLocalScale({2, 2, 1});
  GameObject& child = e.createObject("c", &parent);
  child.setLocalPosition({1, 1, 0});
  // Scaled by the parent, then offset by it: 1 + 2 * 1 = 3 and 2 + 2 * 1 = 4.
  EXPECT_EQ(child.position(), Vec3(3, 4, 0));
  child.setPosition({5, 2, 0});
  // The same sum backwards: (5 - 1) / 2 = 2 and (2 - 2) / 2 = 0.
  EXPECT_EQ(child.localPosition(), Vec3(2, 0, 0));
  parent.setLocalRotation(90);
  Vec3 p = child.position();
  // Local (2, 0) scales to (4, 0), the quarter turn makes it (0, 4), and the parent's (1, 2)
  // brings it to (1, 6). The rotation may round, hence the tolerance.
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 6, 1e-5);
  // Re-parenting keeps the world position when asked.
  child.setParent(nullptr, true);
  EXPECT_NEAR(child.position().x, 1, 1e-5);
  EXPECT_NEAR(child.position().y, 6, 1e-5);
  EXPECT_TRUE(parent.children().empty());
}

TEST(ObjectTest, FindMatchesTagBeforeNameAndRefTracksBehaviour) {
  Engine e;
  GameObject& named = e.createObject("GameManager");
  GameObject& tagged = e.createObject("manager");
  tagged.setTag("GameManager");
  // The other object is older and has this text as its name, yet the tag wins.
  EXPECT_EQ(e.find("GameManager"), &tagged);
  std::vector<std::string> journal;
  auto& spy = named.addBehaviour<Spy>(&journal, "n");
  engine::Ref<Spy> ref(&spy);
  EXPECT_EQ(ref.get(), &spy);
  EXPECT_EQ(e.findBehaviour<Spy>(), &spy);
  named.destroy();
  // A frame of no length still carries out pending destruction.
  e.step(0);
  EXPECT_EQ(ref.get(), nullptr);
}

// Runs `action` in its start, then records its starts and updates like a Spy.
struct Starter : Spy {
  std::function<void()> action;
  Starter(std::vector<std::string>* j, std::string n, std::function<void()> a)
      : Spy(j, std::move(n)), action(std::move(a)) {}
  void start() override {
    // Recorded before the action runs, so whatever the action readies comes later in the journal.
    Spy::start();
    if (action) action();
  }
};

TEST(ObjectTest, BehavioursStartInCreationOrderHoweverTheyBecomeReady) {
  // Each way a behaviour becomes ready to start, and the order the frame's starts then take:
  // a later object readied during a start starts in the same pass, an earlier one in the next.
  struct Case {
    const char* what;
    std::function<void(Engine&, std::vector<std::string>&)> build;
    std::vector<std::string> starts;
  };
  const Case cases[] = {
      {"a hidden parent is shown by a later start",
       [](Engine& e, std::vector<std::string>& j) {
         GameObject& parent = e.createObject("parent");
         parent.setActive(false);
         e.createObject("child", &parent).addBehaviour<Spy>(&j, "child");
         e.stepFrames(1);
         // Made after the frame above, so the child is the older object: this pass has gone by it,
         // and it starts in the next pass of the same frame.
         e.createObject("waker").addBehaviour<Starter>(&j, "waker",
                                                       [&parent] { parent.setActive(true); });
       },
       {"waker.start", "child.start"}},
      {"an object moved under a shown parent",
       [](Engine& e, std::vector<std::string>& j) {
         GameObject& hidden = e.createObject("hidden");
         hidden.setActive(false);
         GameObject& shown = e.createObject("shown");
         GameObject& child = e.createObject("child", &hidden);
         child.addBehaviour<Spy>(&j, "child");
         e.stepFrames(1);
         e.createObject("mover").addBehaviour<Starter>(&j, "mover",
                                                       [&] { child.setParent(&shown); });
       },
       {"mover.start", "child.start"}},
      {"an earlier object's disabled behaviour enabled by a start",
       [](Engine& e, std::vector<std::string>& j) {
         auto& early = e.createObject("early").addBehaviour<Spy>(&j, "early");
         early.setEnabled(false);
         e.stepFrames(1);
         e.createObject("enabler").addBehaviour<Starter>(&j, "enabler",
                                                         [&early] { early.setEnabled(true); });
         // Younger than the enabler, so it still starts in the current pass, ahead of early, which
         // has to wait for the next one.
         e.createObject("late").addBehaviour<Spy>(&j, "late");
       },
       {"enabler.start", "late.start", "early.start"}},
      {"objects made and behaviours added during starts",
       [](Engine& e, std::vector<std::string>& j) {
         GameObject& first = e.createObject("first");
         // "made" is the youngest object, so the pass reaches it after second. The Spy that second
         // adds belongs to an object already passed, and therefore starts last.
         first.addBehaviour<Starter>(
             &j, "first", [&e, &j] { e.createObject("made").addBehaviour<Spy>(&j, "made"); });
         GameObject& second = e.createObject("second");
         second.addBehaviour<Starter>(
             &j, "second", [&first, &j] { first.addBehaviour<Spy>(&j, "added to first"); });
       },
       {"first.start", "second.start", "made.start", "added to first.start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    std::vector<std::string> j;
    c.build(e, j);
    // Some builds step a frame themselves; what was recorded then is not part of the result.
    j.clear();
    e.stepFrames(1);
    std::vector<std::string> starts;
    for (const auto& entry : j) {
      if (entry.ends_with(".start")) starts.push_back(entry);
    }
    EXPECT_EQ(starts, c.starts);
    // One more frame shows that nothing starts twice.
    j.clear();
    e.stepFrames(1);
    for (const auto& entry : j) EXPECT_FALSE(entry.ends_with(".start")) << entry;
  }
}

TEST(ObjectTest, FindFollowsRenamesRetagsAndDestruction) {
  Engine e;
  GameObject& a = e.createObject("a");
  GameObject& b = e.createObject("b");
  GameObject& c = e.createObject("c");
  EXPECT_EQ(e.find("b"), &b);
  b.setName("x");
  c.setName("x");
  EXPECT_EQ(e.find("b"), nullptr);
  EXPECT_EQ(e.find("x"), &b) << "the first made of two with one name";
  c.setTag("x");
  EXPECT_EQ(e.find("x"), &c) << "a tag before any name";
  a.setTag("x");
  // Tagged objects come in creation order, whichever was tagged first. b is left out, as it has x
  // only as its name.
  EXPECT_EQ(e.findAll("x"), (std::vector<GameObject*>{&a, &c}));
  a.setTag("");
  EXPECT_EQ(e.findAll("x"), (std::vector<GameObject*>{&c}));
  c.destroy();
  EXPECT_EQ(e.find("x"), &b) << "a dying object is passed over";
  e.stepFrames(1);
  // Younger than b, so it is found only once b is gone.
  GameObject& d = e.createObject("x");
  EXPECT_EQ(e.find("x"), &b);
  b.destroy();
  e.stepFrames(1);
  EXPECT_EQ(e.find("x"), &d);
  EXPECT_EQ(e.find(""), &a) << "an empty tag matches an untagged object";
}

TEST(ObjectTest, TheMainCameraIsTheFirstShownOneInCreationOrder) {
  Engine e;
  GameObject& older = e.createObject("older");
  GameObject& newer = e.createObject("newer");
  auto& second = newer.addBehaviour<engine::Camera>();
  // No frame has run yet: a camera counts as soon as it is added.
  EXPECT_EQ(engine::Camera::main(e), &second);
  auto& first = older.addBehaviour<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(e), &first) << "added later, but to the older object";
  first.setEnabled(false);
  EXPECT_EQ(engine::Camera::main(e), &second);
  first.setEnabled(true);
  older.destroy();
  EXPECT_EQ(engine::Camera::main(e), &second) << "a dying camera is passed over";
  e.stepFrames(1);
  // Hiding the object rules out its camera just as disabling the camera did. The older object is
  // gone by now, so null is the answer.
  newer.setActive(false);
  EXPECT_EQ(engine::Camera::main(e), nullptr);
}

TEST(ObjectTest, ListedKindsAreFoundAsAWalkOverEveryObjectFindsThem) {
  using engine::ui::Canvas;
  Engine e;
  GameObject& a = e.createObject("a");
  GameObject& b = e.createObject("b");
  GameObject& c = e.createObject("c");
  // Compares the list with the walk in whole and by first entry, so a wrong order fails as well as
  // a wrong member.
  auto same = [&] {
    EXPECT_EQ(e.allListed<Canvas>(), e.findBehaviours<Canvas>());
    EXPECT_EQ(e.firstListed<Canvas>(), e.findBehaviour<Canvas>());
  };
  same();  // none yet
  c.addBehaviour<Canvas>();
  b.addBehaviour<Canvas>();
  c.addBehaviour<Canvas>();  // a second on one object comes after its first
  a.addBehaviour<Canvas>();
  // The order is by age of object, then by time of adding: a, b, then the two of c, although one
  // of those was added first.
  EXPECT_EQ(e.allListed<Canvas>().size(), 4u);
  same();
  a.destroy();
  same();  // a dying one is passed over at once
  e.stepFrames(1);
  // Reads the list itself, because allListed passes over a dying canvas and could not show whether
  // its entry has left. The three are b's one and c's two.
  EXPECT_EQ(e.listed(engine::kindOf<Canvas>()).size(), 3u) << "a destroyed one leaves the list";
  GameObject& d = e.createObject("d");
  d.addBehaviour<Canvas>();
  b.addBehaviour<Canvas>();  // an older object's new one goes before the newer objects'
  same();
}

TEST(SceneTest, LoadingTearsDownTheOldSceneButKeepsKeptAliveObjects) {
  Engine e;
  std::vector<std::string> j;
  e.registerScene("One", [&](Engine& en) {
    en.createObject("music").setKeepAlive(true);
    en.createObject("panel").addBehaviour<Spy>(&j, "panel");
  });
  e.registerScene("Two", [&](Engine& en) { en.createObject("field"); });
  // Builds the scene at once, unlike loadScene below, so the next step is already the panel's
  // first frame.
  e.loadSceneNow("One");
  e.step(1.0 / 60);
  ObjectRef music = e.find("music"), panel = e.find("panel");
  e.loadScene("Two");
  EXPECT_TRUE(panel) << "the load waits for the end of the frame";
  e.step(1.0 / 60);
  EXPECT_EQ(e.activeScene(), "Two");
  EXPECT_TRUE(music);
  EXPECT_FALSE(panel);
  EXPECT_NE(e.find("field"), nullptr);
  EXPECT_EQ(j.back(), "panel.destroy");
  // An unknown name fails at the call, not later at the end of the frame.
  EXPECT_THROW(e.loadScene("Nowhere"), std::invalid_argument);
}

TEST(TimeTest, FrameTimeIsScaledAndCapped) {
  Engine e;
  e.time().timeScale = 0.5f;
  e.step(0.1);
  // The scale shortens only the first of the two: 0.1 * 0.5 = 0.05.
  EXPECT_FLOAT_EQ(e.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, 0.1f);
  e.time().timeScale = 1;
  e.step(5.0);  // a stall
  EXPECT_NEAR(e.time().deltaTime, 1.0 / 3.0, 1e-6);
}

}  // namespace
