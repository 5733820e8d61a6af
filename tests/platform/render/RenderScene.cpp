#include "RenderScene.h"

#include "platform/render/PngFile.h"
#include "platform/render/RenderFrame.h"

#include <gtest/gtest.h>

namespace qv::test {

RenderScene::RenderScene(OutputSize output) : backend_(output) {
  render_ = &engine().addSystem(std::make_unique<RenderSystem>());
  render_->setBackend(&backend_);
  SceneObject& eye = engine().createObject("Main Camera");
  camera_ = &eye.addComponent<Camera>();
  camera_->setBackgroundColor({0, 0, 0, 1});
}

void RenderScene::Backend::present(const RenderFrame& frame) { lastUnchanged = frame.unchanged; }

Sprite RenderScene::whiteSprite() {
  // Made on first use and then shared, so further sprites add no texture.
  if (!white_.valid()) white_ = render_->textures().sprite(render_->textures().add(Image(4, 4, {255, 255, 255, 255})));
  return white_;
}

SpriteRenderer& RenderScene::addSprite(std::string name, Vec2 position, Vec2 size, Color color) {
  SceneObject& object = engine().createObject(std::move(name));
  object.transform().setPosition({position.x, position.y, 0});
  auto& sprite = object.addComponent<SpriteRenderer>();
  sprite.setSprite(whiteSprite());
  sprite.setSize(size);
  sprite.setColor(color);
  return sprite;
}

Image RenderScene::screenshot() {
  step();
  const auto file = files_.path() / "frame.png";
  // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_TRUE(render_->screenshot(file));
  return PngFile::read(file);
}

}  // namespace qv::test
