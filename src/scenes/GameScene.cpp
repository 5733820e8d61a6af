#include "scenes/GameScene.h"

#include "level/GameControll.h"
#include "pieces/ControlSound.h"
#include "pieces/EffectStar.h"
#include "pieces/ObjectPoolerManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "screens/BackDeviceGame.h"
#include "scenes/GameArt.h"
#include "scenes/Layout.h"
#include "scenes/SceneKit.h"
#include "scenes/SoundPlayer.h"
#include "scenes/Templates.h"

#include <memory>

namespace {

using qv::Engine;
using qv::SceneObject;
using qv::Vec2;

constexpr qv::Color kWhite{1, 1, 1, 1};
constexpr qv::Color kGold{1.0f, 0.8f, 0.15f, 1};
constexpr qv::Color kDanger{1.0f, 0.25f, 0.3f, 1};
constexpr qv::Color kStarRim{0.32f, 0.36f, 0.6f, 0.9f};
constexpr qv::Color kStarTrack{0.04f, 0.05f, 0.12f, 1};
constexpr Vec2 kStarBarSize{600, 34};  // canvas reference pixels
constexpr float kStarBarInset = 6;     // the dark track shows round the gold fill
constexpr float kStarIcon = 84;

// The survivors are made by the first game scene of a run; later loads find them.
void ensureSurvivors(Engine& e) {
  if (!e.findIncludingInactive("ObjectPooling")) {
    SceneObject& board = e.createObject("ObjectPooling");
    auto& manager = board.addComponent<ObjectPoolerManager>();
    assignTemplates(manager);
  }
  if (!e.findIncludingInactive("ControlSound")) buildSoundPlayer(e);
}

SceneObject& solid(Engine& e, const char* name, int layer, Vec2 centre, Vec2 size) {
  SceneObject& o = e.createObject(name);
  o.setLayer(layer);
  o.transform().setPosition({centre.x, centre.y, 0});
  o.addComponent<qv::BoxCollider>(size);
  return o;
}

void buildFrame(Engine& e, const GameArt& art) {
  using namespace layout;
  SceneObject& camera = e.createObject("Main Camera");
  camera.transform().setPosition({0, kCameraY, 0});
  auto& cam = camera.addComponent<qv::Camera>();
  cam.setOrthographicSize(kCameraHalfHeight);
  cam.setBackgroundColor(qv::ArtKit::backgroundColor());

  const float boardHeight = kTopWallY - kBottomY;
  SceneObject& field = e.createObject("BoardField");
  field.transform().setPosition({0, 0.5f * (kTopWallY + kBottomY), 0});
  kit::sprite(field, art.board(), {2 * kWallX + 0.3f, boardHeight + 0.3f}, sorting::kBoard)
      .setColor(qv::ArtKit::boardColor());

  solid(e, "WallLeft", layers::kWall, {-kWallX - 0.5f, 0}, {1, 20});
  solid(e, "WallRight", layers::kWall, {kWallX + 0.5f, 0}, {1, 20});
  solid(e, "WallTop", layers::kWall, {0, kTopWallY + 0.5f}, {2 * kWallX + 2, 1});
  solid(e, "Bottom", layers::kBottom, {0, kBottomY - 0.5f}, {2 * kWallX + 2, 1}).setTag("bottom");

  // Pieces that sink past the danger line are taken off the board without a trace.
  SceneObject& removal = solid(e, "RemovalVolume", layers::kRemoval, {0, kBottomY - 0.2f}, {2 * kWallX, 0.5f});
  removal.getComponent<qv::BoxCollider>()->setTrigger(true);

  SceneObject& danger = e.createObject("DangerLine");
  danger.setLayer(layers::kDangerLine);
  auto& dangerLine = danger.addComponent<qv::LineRenderer>();
  dangerLine.setPositionCount(2);
  dangerLine.setPosition(0, {-kWallX, kDangerLineY, 0});
  dangerLine.setPosition(1, {kWallX, kDangerLineY, 0});
  dangerLine.setWidth(0.04f);
  dangerLine.setColor({kDanger.r, kDanger.g, kDanger.b, 0.55f});
  dangerLine.setSortingLayerName(sorting::kBoard);
  dangerLine.setSortingOrder(1);
  SceneObject& dangerVolume = solid(e, "DangerVolume", layers::kDangerLine, {0, kDangerLineY - 0.05f}, {2 * kWallX, 0.1f});
  dangerVolume.getComponent<qv::BoxCollider>()->setTrigger(true);
}

qv::LineRenderer& aimLine(Engine& e, const char* name) {
  SceneObject& o = e.createObject(name);
  auto& line = o.addComponent<qv::LineRenderer>();
  line.setPositionCount(2);
  line.setWidth(0.07f);
  line.setColor({1, 1, 1, 0.8f});
  line.setEndColor(qv::Color{1, 1, 1, 0.15f});
  line.setSortingLayerName(sorting::kEffects);
  line.setEnabled(false);
  return line;
}

qv::WorldText& ballCount(Engine& e, SceneObject& ball, const char* name) {
  SceneObject& o = e.createObject(name, &ball);
  o.transform().setLocalPosition({0.32f, 0.02f, 0});
  auto& text = o.addComponent<qv::WorldText>();
  text.setFontSize(0.34f);
  text.setAlignment(qv::TextAlignment::left);
  text.setSortingLayerName(sorting::kLabels);
  return text;
}

SceneObject& ballPicture(Engine& e, const GameArt& art, const char* name) {
  SceneObject& o = e.createObject(name);
  o.transform().setPosition({0, layout::kLaunchLineY, 0});
  kit::sprite(o, art.ball(), {2 * layout::kBallRadius, 2 * layout::kBallRadius}, sorting::kBalls);
  return o;
}

SceneObject& panelPlaceholder(Engine& e, SceneObject& canvas, const char* name) {
  SceneObject& panel = kit::element(e, name, canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  panel.addComponent<qv::Panel>();
  panel.setActive(false);
  return panel;
}

// A star icon of the score bar at `fill` of the bar's fill, from its left end.
EffectStar& starIcon(Engine& e, const GameArt& art, SceneObject& bar, const char* name, float fill) {
  const float x = kStarBarInset + fill * (kStarBarSize.x - 2 * kStarBarInset);
  SceneObject& icon = kit::element(e, name, bar, {0, 0.5f}, {x, 4}, {kStarIcon, kStarIcon});
  auto& star = icon.addComponent<EffectStar>();
  star.rectTransform = icon.getComponent<qv::RectTransform>();
  star.starOn = art.star(true);
  star.starOff = art.star(false);
  star.img = &kit::image(icon, star.starOff);
  return star;
}

void buildPlayScreen(Engine& e, const GameArt& art, GameControll& game) {
  SceneObject& canvasObject = e.createObject("Canvas");
  canvasObject.addComponent<qv::Canvas>();

  SceneObject& stage = kit::element(e, "txtStage", canvasObject, {0, 1}, {190, -90}, {340, 70});
  game.txtStage = &kit::label(stage, "Stage - 1", 46);
  SceneObject& score = kit::element(e, "txtScore", canvasObject, {0.5f, 1}, {0, -88}, {400, 90});
  game.txtScore = &kit::label(score, "0", 72);

  SceneObject& bar = kit::element(e, "starBar", canvasObject, {0.5f, 1}, {0, -196}, {kStarBarSize.x, kStarBarSize.y});
  kit::image(bar, art.panel(), kStarRim).setSliced(14);
  SceneObject& track = kit::element(e, "starTrack", bar, {0.5f, 0.5f}, {0, 0}, {kStarBarSize.x - 4, kStarBarSize.y - 4});
  kit::image(track, art.panel(), kStarTrack).setSliced(12);
  SceneObject& fill = kit::element(e, "imgRunStar", bar, {0.5f, 0.5f}, {0, 0},
                                   {kStarBarSize.x - 2 * kStarBarInset, kStarBarSize.y - 2 * kStarBarInset});
  game.imgRunStar = &kit::image(fill, art.panel(), kGold);
  game.imgRunStar->setFillMethod(qv::FillMethod::horizontal);
  game.imgRunStar->setFillOrigin(qv::FillOrigin::left);
  game.imgRunStar->setFillAmount(0);
  // Each star sits where the bar's fill stands when it lights: the first star's fill, 70 % and full.
  game.effectStar1 = &starIcon(e, art, bar, "effectStar1", 0.05f);
  game.effectStar2 = &starIcon(e, art, bar, "effectStar2", 0.7f);
  game.effectStar3 = &starIcon(e, art, bar, "effectStar3", 1.0f);

  SceneObject& groupShoot = kit::element(e, "groupShootBall", canvasObject, {0.5f, 0}, {0, 150}, {1080, 300});
  game.groupShootBall = &groupShoot;
  SceneObject& groupBack = kit::element(e, "groupBallComeBack", canvasObject, {0.5f, 0}, {0, 150}, {1080, 300});
  groupBack.setActive(false);
  game.groupBallComeBack = &groupBack;

  game.panelPause = &panelPlaceholder(e, canvasObject, "panelPause");
  game.panelEndgame = &panelPlaceholder(e, canvasObject, "panelEndgame");
  game.panelContinue = &panelPlaceholder(e, canvasObject, "panelContinue");
}

}  // namespace

void buildGameScene(Engine& e) {
  ensureSurvivors(e);
  const GameArt& art = *e.system<GameArt>();
  buildFrame(e, art);

  SceneObject& controller = e.createObject("GameControll");
  controller.transform().setPosition({0, 0.5f * (layout::kTopWallY + layout::kDangerLineY), 0});
  auto& box = controller.addComponent<qv::BoxCollider>(Vec2{2 * layout::kWallX - 0.1f,
                                                            layout::kTopWallY - layout::kDangerLineY});
  box.setTrigger(true);
  box.setEnabled(false);  // only its size is used: it is the area the level-cleared test looks at
  auto& game = controller.addComponent<GameControll>();
  game.boxCheckAll = &box;
  game.Xstart = layout::kXstart;
  game.Ystart = layout::kYstart;
  controller.addComponent<BackDeviceGame>();

  static const auto sliderBounce = std::make_shared<qv::PhysicsMaterial>(1.0f, 0.0f);
  game.phyMaterial = sliderBounce.get();
  game.lineRenderer1 = &aimLine(e, "lineRenderer1");
  game.lineRenderer2 = &aimLine(e, "lineRenderer2");

  SceneObject& marker = e.createObject("ballDim");
  kit::sprite(marker, art.ball(), {0.3f, 0.3f}, sorting::kEffects).setColor({1, 1, 1, 0.6f});
  marker.setActive(false);
  game.ballDim = &marker;

  game.ballImageStart = &ballPicture(e, art, "ballImageStart");
  game.txtSllBallStart = &ballCount(e, *game.ballImageStart, "txtSllBallStart");
  game.ballImageEnd = &ballPicture(e, art, "ballImageEnd");
  game.txtSllBallEnd = &ballCount(e, *game.ballImageEnd, "txtSllBallEnd");
  game.ballImageEnd->setActive(false);

  SceneObject& speedUp = e.createObject("x2");
  speedUp.transform().setPosition({3.6f, layout::kLaunchLineY - 0.6f, 0});
  auto& speedText = speedUp.addComponent<qv::WorldText>();
  speedText.setText("x2");
  speedText.setFontSize(0.45f);
  speedText.setColor(kGold);
  speedText.setSortingLayerName(sorting::kLabels);
  speedUp.setActive(false);
  game.x2 = &speedUp;

  SceneObject& warningArea = e.createObject("WarningArea");
  SceneObject& warning = e.createObject("dangreous", &warningArea);
  warning.transform().setPosition({0, layout::kDangerLineY + 0.25f, 0});
  kit::sprite(warning, art.beam(), {2 * layout::kWallX, 0.5f}, sorting::kBoard, 2)
      .setColor({kDanger.r, kDanger.g, kDanger.b, 0.35f});
  warning.setActive(false);
  game.dangreous = &warning;

  SceneObject& tutorial = e.createObject("tutorial");
  tutorial.transform().setPosition({0, -1.6f, 0});
  auto& hint = tutorial.addComponent<qv::WorldText>();
  hint.setText("Drag to aim, release to shoot");
  hint.setFontSize(0.38f);
  hint.setColor({1, 1, 1, 0.85f});
  hint.setSortingLayerName(sorting::kLabels);
  tutorial.setActive(false);
  game.tutorial = &tutorial;

  buildPlayScreen(e, art, game);
}
