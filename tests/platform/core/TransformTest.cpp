// World values of a transform follow every change above it, however often they were read before.

#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(TransformTest, ReadWorldValuesFollowChangesToAnyAncestor) {
  test::EngineHarness h;
  SceneObject& root = h.engine().createObject("root");
  SceneObject& middle = h.engine().createObject("middle", &root);
  SceneObject& leaf = h.engine().createObject("leaf", &middle);
  middle.transform().setLocalPosition({1, 0, 0});
  leaf.transform().setLocalPosition({0, 2, 0.5f});
  expectNear(leaf.transform().position().xy(), {1, 2});  // read: now cached

  root.transform().setLocalPosition({10, 0, 1});
  expectNear(leaf.transform().position().xy(), {11, 2});
  EXPECT_FLOAT_EQ(leaf.transform().position().z, 1.5f);

  root.transform().setLocalEulerAngles({0, 0, 90});  // (1, 2) turns to (-2, 1) about the root
  expectNear(leaf.transform().position().xy(), {8, 1});
  EXPECT_FLOAT_EQ(leaf.transform().rotation(), 90);
  expectNear(leaf.transform().inverseTransformPoint({8, 1}), {0, 0});

  middle.transform().setLocalScale({2, 3, 1});
  expectNear(leaf.transform().lossyScale(), {2, 3});
  expectNear(leaf.transform().position().xy(), {4, 1});  // (1, 6) turned: (-6, 1)

  SceneObject& other = h.engine().createObject("other");
  other.transform().setLocalPosition({-5, -5, 0});
  leaf.setParent(&other, false);
  expectNear(leaf.transform().position().xy(), {-5, -3});
  EXPECT_FLOAT_EQ(leaf.transform().rotation(), 0);
  expectNear(leaf.transform().lossyScale(), {1, 1});
}

}  // namespace
}  // namespace qv
