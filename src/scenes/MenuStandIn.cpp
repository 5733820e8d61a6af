/*
 * Builds a small menu scene with a camera, a canvas, the name, a subtitle and one Play button. A
 * tap on Play clears the chosen level and loads the game scene. Without GameArt the button gets an
 * empty sprite and still carries its green colour and its words.
 */
#include "scenes/MenuStandIn.h"

#include "level/GameControll.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ArtKit.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "scenes/GameArt.h"
#include "scenes/SceneKit.h"

namespace {
constexpr int kGameScene = 1;
constexpr qv::Color kGreen{0.3f, 0.82f, 0.42f, 1};
}  // namespace

void buildMenuStandIn(qv::Engine& e) {
  e.createObject("Menu");
  qv::SceneObject& camera = e.createObject("Main Camera");
  camera.addComponent<qv::Camera>().setBackgroundColor(qv::ArtKit::backgroundColor());

  qv::SceneObject& canvas = e.createObject("Canvas");
  canvas.addComponent<qv::Canvas>();
  kit::label(kit::element(e, "txtTitle", canvas, {0.5f, 0.5f}, {0, 420}, {900, 200}), "QUINTAVEL", 130);
  kit::label(kit::element(e, "txtSubtitle", canvas, {0.5f, 0.5f}, {0, 280}, {900, 80}), "balls and bricks", 48,
             {0.78f, 0.82f, 1.0f, 1});

  qv::SceneObject& play = kit::element(e, "ButtonPlay", canvas, {0.5f, 0.5f}, {0, -60}, {560, 180});
  // Play goes on where the game stands: the saved game, else the highest unlocked level.
  kit::button(play, e.system<GameArt>() ? e.system<GameArt>()->panel() : qv::Sprite{}, kGreen, [&e] {
    // Zero stands for no chosen level. It is set before loadScene, so the next scene does not
    // start with a number left from an earlier choice.
    GameControll::levelPlaying = 0;
    e.loadScene(kGameScene);
  });
  play.getComponent<qv::UiImage>()->setSliced(44);
  kit::label(kit::element(e, "ButtonPlayText", play, {0.5f, 0.5f}, {0, 4}, {500, 120}), "\u25B6  PLAY", 70);
}
