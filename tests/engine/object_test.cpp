#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;

// Records the order of its callbacks into a shared journal.
struct Spy : engine::Behaviour {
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
  hidden.setActive(false);
  e.step(1.0 / 60);
  e.step(1.0 / 60);
  EXPECT_EQ(j, (std::vector<std::string>{"s.start", "s.update", "s.update"}));
  j.clear();
  hidden.setActive(true);
  e.step(1.0 / 60);
  EXPECT_EQ(j, (std::vector<std::string>{"h.start", "s.update", "h.update"}));
  j.clear();
  hidden.setActive(false);
  hidden.destroy();
  e.step(1.0 / 60);
  EXPECT_EQ(j, (std::vector<std::string>{"h.disable", "s.update", "h.destroy"}));
}

TEST(ObjectTest, SelfDestructionDuringUpdateIsSafe) {
  struct Suicide : engine::Behaviour {
    int* updates;
    explicit Suicide(int* u) : updates(u) {}
    void update() override {
      ++*updates;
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
  EXPECT_EQ(child.position(), Vec3(3, 4, 0));
  child.setPosition({5, 2, 0});
  EXPECT_EQ(child.localPosition(), Vec3(2, 0, 0));
  parent.setLocalRotation(90);
  Vec3 p = child.position();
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
  EXPECT_EQ(e.find("GameManager"), &tagged);
  std::vector<std::string> journal;
  auto& spy = named.addBehaviour<Spy>(&journal, "n");
  engine::Ref<Spy> ref(&spy);
  EXPECT_EQ(ref.get(), &spy);
  EXPECT_EQ(e.findBehaviour<Spy>(), &spy);
  named.destroy();
  e.step(0);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST(SceneTest, LoadingTearsDownTheOldSceneButKeepsKeptAliveObjects) {
  Engine e;
  std::vector<std::string> j;
  e.registerScene("One", [&](Engine& en) {
    en.createObject("music").setKeepAlive(true);
    en.createObject("panel").addBehaviour<Spy>(&j, "panel");
  });
  e.registerScene("Two", [&](Engine& en) { en.createObject("field"); });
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
  EXPECT_THROW(e.loadScene("Nowhere"), std::invalid_argument);
}

TEST(TimeTest, FrameTimeIsScaledAndCapped) {
  Engine e;
  e.time().timeScale = 0.5f;
  e.step(0.1);
  EXPECT_FLOAT_EQ(e.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, 0.1f);
  e.time().timeScale = 1;
  e.step(5.0);  // a stall
  EXPECT_NEAR(e.time().deltaTime, 1.0 / 3.0, 1e-6);
}

}  // namespace
