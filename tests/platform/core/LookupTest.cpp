// Systems and components found without a search every frame still find exactly what a search would.

#include "platform/core/EngineSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

struct FirstSystem : EngineSystem {};
struct SecondSystem : EngineSystem {};

TEST(LookupTest, ASystemAddedAfterALookupIsFound) {
  test::EngineHarness h;
  EXPECT_EQ(h.engine().system<FirstSystem>(), nullptr);
  auto& first = h.engine().addSystem(std::make_unique<FirstSystem>());
  EXPECT_EQ(h.engine().system<FirstSystem>(), &first);
  EXPECT_EQ(h.engine().system<SecondSystem>(), nullptr);
  auto& second = h.engine().addSystem(std::make_unique<SecondSystem>());
  EXPECT_EQ(h.engine().system<SecondSystem>(), &second);
  EXPECT_EQ(h.engine().system<FirstSystem>(), &first);
}

TEST(LookupTest, ComponentsFoundByKindAreOnlyThoseOfThatKind) {
  test::EngineHarness h;
  SceneObject& object = h.engine().createObject("mixed");
  auto& sprite = object.addComponent<SpriteRenderer>();
  auto& rect = object.addComponent<RectTransform>();
  auto& image = object.addComponent<UiImage>();
  auto& text = object.addComponent<WorldText>();
  EXPECT_EQ(object.getComponent<Renderer>(), &sprite);
  EXPECT_EQ(object.getComponent<RectTransform>(), &rect);
  EXPECT_EQ(object.getComponent<UiBehaviour>(), &image);
  EXPECT_EQ(object.getComponent<WorldText>(), &text);  // a subtype of a kind is still checked in full
  EXPECT_EQ(object.getComponent<Button>(), nullptr);
  std::vector<Renderer*> renderers;
  object.getComponentsInChildren(renderers, true);
  EXPECT_EQ(renderers, (std::vector<Renderer*>{&sprite, &text}));
}

}  // namespace
}  // namespace qv
