#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Shared by the tests here, so each one that reads it must clear it first. It lives outside the
// harness so that hooks running while the engine is torn down can still write to it.
std::vector<std::string> journal;

struct Hooks : Component {
  std::string id;
  explicit Hooks(std::string name) : id(std::move(name)) {}
  void onCreated() override { journal.push_back(id + ".created"); }
  void onEnabled() override { journal.push_back(id + ".enabled"); }
  void onDisabled() override { journal.push_back(id + ".disabled"); }
  void onSceneStart() override { journal.push_back(id + ".start"); }
  void onUpdate() override { journal.push_back(id + ".update"); }
  void onLateUpdate() override { journal.push_back(id + ".late"); }
  void onPhysicsStep() override { journal.push_back(id + ".step"); }
  void onApplicationQuit() override { journal.push_back(id + ".quit"); }
  void onDestroyed() override { journal.push_back(id + ".destroyed"); }
};

// A frame's updates, a delayed call and a frame routine, each leaving its mark.
struct FrameWork : Component {
  Routine everyFrame() {
    for (;;) {
      co_await NextFrame{};
      journal.emplace_back("routine");
    }
  }
  void onSceneStart() override {
    startRoutine(everyFrame());
    invoke(0, [] { journal.emplace_back("delayed"); });
  }
  void onUpdate() override { journal.emplace_back("update"); }
  void onLateUpdate() override { journal.emplace_back("late"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Clearing before the test rather than after it matters: the previous fixture's engine may add
  // entries while it is destroyed, later than a TearDown would run.
  void SetUp() override { journal.clear(); }
  test::EngineHarness h;
};

TEST_F(LifecycleTest, SceneObjectsRunCreatedEnabledThenStartBeforeFirstStepAndUpdate) {
  h.engine().registerScene(1, [](Engine& e) {
    e.createObject("a").addComponent<Hooks>("a");
    e.createObject("b").addComponent<Hooks>("b");
    journal.emplace_back("builder done");
  });
  h.engine().loadScene(1);
  h.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"builder done", "a.created", "a.enabled", "b.created", "b.enabled"}));
  journal.clear();
  h.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "b.start", "a.step", "b.step", "a.update", "b.update",
                                               "a.late", "b.late"}));
}

TEST_F(LifecycleTest, LateUpdatesSeeWhatTheDelayedCallsAndFrameRoutinesDid) {
  h.loadScene(1, [](Engine& e) { e.createObject("worker").addComponent<FrameWork>(); });
  h.step();
  h.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "delayed", "late", "update", "routine", "late"}));
}

TEST_F(LifecycleTest, AnInactiveObjectIsCreatedOnFirstActivation) {
  h.loadScene(1, [](Engine& e) {
    SceneObject& o = e.createObject("sleeper");
    o.addComponent<Hooks>("s");
    // Switched off before the builder returns, so the waiting hooks never run and the journal
    // stays empty after the load.
    o.setActive(false);
  });
  EXPECT_TRUE(journal.empty());
  h.object("sleeper").setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"s.created", "s.enabled"}));
  h.object("sleeper").setActive(false);
  h.object("sleeper").setActive(true);
  // Created runs once in an object's life; later activations add only enabled.
  EXPECT_EQ(journal, (std::vector<std::string>{"s.created", "s.enabled", "s.disabled", "s.enabled"}));
}

TEST_F(LifecycleTest, TemplateHooksWaitUntilTheTemplateReturns) {
  h.loadScene(1, [](Engine&) {});
  const Template box = [](Engine& e) -> SceneObject& {
    SceneObject& root = e.createObject("box");
    root.addComponent<Hooks>("root");
    e.createObject("lid", &root).addComponent<Hooks>("lid");
    journal.emplace_back("built");
    return root;
  };
  SceneObject& copy = h.engine().instantiate(box);
  EXPECT_EQ(journal, (std::vector<std::string>{"built", "root.created", "root.enabled", "lid.created", "lid.enabled"}));
  EXPECT_TRUE(copy.findChild("lid")->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  // Asks for the destruction and looks the victim up again in the same update. It works for one
  // update only: after that frame find returns null, which the first line would dereference.
  struct Destroyer : Component {
    void onUpdate() override {
      engine().destroy(*engine().find("victim"));
      stillThere = engine().find("victim") != nullptr;
    }
    bool stillThere = false;
  };
  h.loadScene(1, [](Engine& e) {
    e.createObject("killer").addComponent<Destroyer>();
    e.createObject("victim").addComponent<Hooks>("v");
  });
  journal.clear();
  h.step();
  EXPECT_TRUE(h.component<Destroyer>("killer").stillThere);
  // The last entry of the frame, so the victim's destruction comes after the hooks that the frame
  // ran.
  EXPECT_EQ(journal.back(), "v.destroyed");
  EXPECT_EQ(h.engine().findIncludingInactive("victim"), nullptr);
}

TEST_F(LifecycleTest, SurvivorsOutliveSceneLoadsAndOthersAreDestroyed) {
  h.loadScene(1, [](Engine& e) {
    SceneObject& keeper = e.createObject("keeper");
    keeper.addComponent<Hooks>("k");
    e.keepAcrossScenes(keeper);
    e.createObject("local").addComponent<Hooks>("l");
  });
  h.loadScene(2, [](Engine& e) { e.createObject("next"); });
  EXPECT_NE(h.engine().find("keeper"), nullptr);
  EXPECT_EQ(h.engine().find("local"), nullptr);
  EXPECT_NE(h.engine().find("next"), nullptr);
  EXPECT_EQ(h.engine().activeScene(), 2);
  const std::vector<std::string> localEnd{"l.disabled", "l.destroyed"};
  // Looks for the two entries side by side anywhere in the journal, since the load writes other
  // entries around them.
  EXPECT_NE(std::search(journal.begin(), journal.end(), localEnd.begin(), localEnd.end()), journal.end());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "k.destroyed"), 0);
}

TEST_F(LifecycleTest, AsyncLoadReportsDoneAfterTheSceneIsBuilt) {
  h.engine().registerScene(3, [](Engine& e) { e.createObject("three"); });
  auto load = h.engine().loadSceneAsync(3);
  // Asking for the load doesn't build the scene inside the call; the next frame does, and the
  // handle reports done by the end of it.
  EXPECT_FALSE(load->isDone());
  h.step();
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(h.engine().find("three"), nullptr);
}

TEST_F(LifecycleTest, ALoadAskedForWhileASceneIsBuiltWaitsForItsOwnScene) {
  std::shared_ptr<SceneLoad> next;
  h.engine().registerScene(2, [](Engine& e) { e.createObject("two"); });
  // The request comes from inside scene 1's builder. Its handle must follow scene 2 and not be
  // marked done when scene 1, the load then in progress, completes.
  h.loadScene(1, [&next](Engine& e) { next = e.loadSceneAsync(2); });
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->isDone());
  EXPECT_EQ(h.engine().activeScene(), 1);
  h.step();
  EXPECT_TRUE(next->isDone());
  EXPECT_EQ(h.engine().activeScene(), 2);
}

TEST_F(LifecycleTest, FindSkipsInactiveAndTagLookupListsActiveOnly) {
  h.loadScene(1, [](Engine& e) {
    for (const char* name : {"x", "y", "z"}) e.createObject(name).setTag("ball");
    e.createObject("w").setTag("bottom");
  });
  h.object("y").setActive(false);
  EXPECT_EQ(h.engine().find("y"), nullptr);
  EXPECT_NE(h.engine().findIncludingInactive("y"), nullptr);
  std::vector<SceneObject*> balls;
  h.engine().findWithTag("ball", balls);
  // Leaves out y, which is inactive, and w, whose tag differs. The matches come in the order of
  // creation.
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_EQ(balls[0]->name(), "x");
  EXPECT_EQ(balls[1]->name(), "z");
}

TEST_F(LifecycleTest, QuitHooksRunOnceOnActiveObjects) {
  h.loadScene(1, [](Engine& e) {
    e.createObject("on").addComponent<Hooks>("on");
    SceneObject& off = e.createObject("off");
    off.addComponent<Hooks>("off");
    off.setActive(false);
  });
  journal.clear();
  h.engine().quit();
  // The second call must add nothing, so the journal holds a single entry, from the active object.
  h.engine().quit();
  EXPECT_EQ(journal, std::vector<std::string>{"on.quit"});
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdates) {
  h.loadScene(1, [](Engine& e) { e.createObject("o").addComponent<Hooks>("o"); });
  h.step();
  auto& hooks = h.component<Hooks>("o");
  hooks.setEnabled(false);
  journal.clear();
  h.step();
  EXPECT_TRUE(journal.empty());
  hooks.setEnabled(true);
  // Enabling reports at once, without a frame step, and doesn't repeat created or start.
  EXPECT_EQ(journal, std::vector<std::string>{"o.enabled"});
}

TEST(TransformTest, MovingAParentMovesItsChildrenInTheWorld) {
  test::EngineHarness h;
  SceneObject& board = h.engine().createObject("board");
  SceneObject& block = h.engine().createObject("block", &board);
  block.transform().setLocalPosition({1, 2, 0});
  board.transform().setPosition({0, -3, 0});
  EXPECT_FLOAT_EQ(block.transform().position().x, 1);
  // With no rotation or scale, the positions add up: 2 + -3 = -1.
  EXPECT_FLOAT_EQ(block.transform().position().y, -1);
  board.transform().setLocalEulerAngles({0, 0, 90});
  board.transform().setLocalScale({2, 2, 1});
  // Scale is applied first, then rotation, then the parent's position: (1, 2) becomes (2, 4),
  // turned by 90 degrees (-4, 2), and moved by (0, -3) it ends at (-4, -1).
  EXPECT_NEAR(block.transform().position().x, -4, 1e-5);
  EXPECT_NEAR(block.transform().position().y, -1, 1e-5);
  block.transform().setPosition({0, 0, 0});
  // The same steps undone in reverse: the offset from the board is (0, 3), turned back it is (3,
  // 0), and halved it is (1.5, 0).
  EXPECT_NEAR(block.transform().localPosition().x, 1.5f, 1e-5);
  EXPECT_NEAR(block.transform().localPosition().y, 0, 1e-5);
}

TEST(TransformTest, ReparentingKeepsTheWorldPosition) {
  test::EngineHarness h;
  SceneObject& a = h.engine().createObject("a");
  SceneObject& b = h.engine().createObject("b");
  a.transform().setPosition({5, 5, 0});
  b.transform().setPosition({1, 1, 0});
  b.setParent(&a);
  EXPECT_FLOAT_EQ(b.transform().position().x, 1);
  // The local position is recomputed to hold the world position still: 1 - 5 = -4.
  EXPECT_FLOAT_EQ(b.transform().localPosition().x, -4);
  a.setParent(&b);  // a cycle is refused
  EXPECT_EQ(a.parent(), nullptr);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(EngineTeardownTest, ObjectsGoBeforeTheSystemsTheyUse) {
  journal.clear();
  {
    test::EngineHarness h;
    h.loadScene(1, [](Engine& e) { e.createObject("last").addComponent<Hooks>("last"); });
  }
  const std::vector<std::string> end{"last.disabled", "last.destroyed"};
  EXPECT_NE(std::search(journal.begin(), journal.end(), end.begin(), end.end()), journal.end());
}

}  // namespace
}  // namespace qv
