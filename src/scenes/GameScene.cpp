#include "scenes/GameScene.h"

#include "game/Layers.h"
#include "game/Layout.h"
#include "pieces/CameraShake.h"
#include "pieces/Dangreous.h"
#include "pieces/EffectStar.h"
#include "pieces/WallControl.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/BoardMotion.h"
#include "play/BoardWindow.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "scenes/FeedbackBuild.h"
#include "scenes/GameArt.h"
#include "scenes/GamePanels.h"
#include "scenes/PanelKit.h"
#include "scenes/PieceArt.h"
#include "scenes/RatingPanels.h"
#include "scenes/SceneKit.h"
#include "scenes/Templates.h"
#include "screens/AutoResize.h"
#include "screens/BackDeviceGame.h"
#include "sound/ControlSound.h"
#include "sound/SoundPlayer.h"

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
constexpr qv::Color kWallIdle{0.45f, 0.6f, 1.0f, 0.3f};
constexpr qv::Color kWallFlash{0.75f, 0.97f, 1.0f, 1};
constexpr float kWallGlow = 0.26f;    // world units, centred on the wall's face
constexpr float kWallCorner = 0.35f;  // the board's rounded corner, left unlit
constexpr float kBoardRim = 0.2f;     // world units of the field's rim beyond the side walls
constexpr qv::Color kWarningGlow{1.0f, 0.22f, 0.25f, 1};
constexpr qv::Color kControlRim{0.32f, 0.36f, 0.6f, 0.95f};
constexpr float kSliderWidth = 860;

// The survivors are made by the first game scene of a run; later loads find them.
void ensureSurvivors(Engine& e) {
  if (!e.findIncludingInactive("ObjectPooling")) {
    SceneObject& board = e.createObject("ObjectPooling");
    auto& manager = board.addComponent<ObjectPoolerManager>();
    assignTemplates(manager);
    manager.scorePopups = &buildScorePopups(e, board);
  }
  if (!e.findIncludingInactive("ControlSound")) buildSoundPlayer(e);
}

// Makes an unmoving box of the given size round its centre. Callers that need an overlap area
// rather than a solid body turn its collider into a trigger afterwards.
SceneObject& solid(Engine& e, const char* name, int layer, Vec2 centre, Vec2 size) {
  SceneObject& o = e.createObject(name);
  o.setLayer(layer);
  o.transform().setPosition({centre.x, centre.y, 0});
  o.addComponent<qv::BoxCollider>(size);
  return o;
}

// A wall whose neon edge flashes when a ball bounces off it; the edge is a glow of `length` centred at
// `glowAt`, upright for the side walls.
void wall(Engine& e, const GameArt& art, const char* name, Vec2 centre, Vec2 size, Vec2 glowAt, float length,
          bool upright) {
  SceneObject& o = solid(e, name, layers::kWall, centre, size);
  // The clips below address this child by the name "look", so renaming it would leave them without
  // a target.
  SceneObject& look = e.createObject("look", &o);
  // This is a world position, although the object is a child: the glow belongs on the wall's face,
  // not at the centre of its box.
  look.transform().setPosition({glowAt.x, glowAt.y, 0});
  // The picture lies along x, so the side walls turn it by 90 degrees to run upwards.
  look.transform().setLocalEulerAngles({0, 0, upright ? 90.0f : 0.0f});
  kit::sprite(look, art.beam(), {length, kWallGlow}, sorting::kBoard, 3).setColor(kWallIdle);
  auto& animator = o.addComponent<qv::Animator>();
  animator.addState(qv::AnimationClip("idle").color({{0, kWallIdle}}, "look"));
  // Flashes at once and again at 0.12 s, fades by 0.35 s and then falls back to the resting state,
  // so a wall left alone returns to its dim colour.
  animator.addState(qv::AnimationClip("wallFlicker")
                        .color({{0, kWallFlash}, {0.06f, kWallIdle}, {0.12f, kWallFlash}, {0.35f, kWallIdle}}, "look")
                        .then("idle"));
  o.addComponent<WallControl>().anim = &animator;
}

void buildFrame(Engine& e, const GameArt& art) {
  using namespace layout;
  SceneObject& camera = e.createObject("Main Camera");
  camera.transform().setPosition({0, kCameraY, 0});
  auto& cam = camera.addComponent<qv::Camera>();
  cam.setOrthographicSize(kCameraHalfHeight);
  cam.setBackgroundColor(PieceArt::backgroundColor());
  camera.addComponent<CameraShake>();
  auto& fit = camera.addComponent<AutoResize>();
  fit.expectedFieldWidth = kCameraHalfWidth;
  fit.camera = &cam;

  // The field's inside meets the walls the balls bounce on and its rim lies beyond them, drawn in nine pieces
  // so the rim keeps its thickness however far the picture stretches.
  const qv::ArtKit::PanelRim rim = GameArt::boardRim();
  const float pixelsPerUnit = rim.side / kBoardRim;
  const float fieldTop = kTopWallY + rim.top / pixelsPerUnit;
  const float fieldBottom = kBottomY - rim.bottom / pixelsPerUnit;
  SceneObject& field = e.createObject("BoardField");
  field.transform().setPosition({0, 0.5f * (fieldTop + fieldBottom), 0});
  auto& fieldLook =
      kit::sprite(field, art.board(), {2 * (kWallX + kBoardRim), fieldTop - fieldBottom}, sorting::kBoard);
  fieldLook.setColor(PieceArt::boardColor());
  fieldLook.setPixelsPerUnit(pixelsPerUnit);
  fieldLook.setSliceBorder(GameArt::boardCorner());

  const float boardHeight = kTopWallY - kBottomY;

  // Each wall's glowing edge runs along its face, on the board's rim, clear of the rounded corners.
  const float middleY = 0.5f * (kTopWallY + kBottomY);
  const float sideLength = boardHeight - 2 * kWallCorner;
  wall(e, art, "WallLeft", {-kWallX - 0.5f, 0}, {1, 20}, {-kWallX, middleY}, sideLength, true);
  wall(e, art, "WallRight", {kWallX + 0.5f, 0}, {1, 20}, {kWallX, middleY}, sideLength, true);
  wall(e, art, "WallTop", {0, kTopWallY + 0.5f}, {2 * kWallX + 2, 1}, {0, kTopWallY}, 2 * kWallX - 2 * kWallCorner,
       false);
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
  SceneObject& dangerVolume =
      solid(e, "DangerVolume", layers::kDangerLine, {0, kDangerLineY - 0.05f}, {2 * kWallX, 0.1f});
  dangerVolume.getComponent<qv::BoxCollider>()->setTrigger(true);
}

// The aim preview: a row of ball-sized dots, fading towards its far end.
qv::LineRenderer& aimLine(Engine& e, const GameArt& art, const char* name, float fadeFrom) {
  SceneObject& o = e.createObject(name);
  auto& line = o.addComponent<qv::LineRenderer>();
  line.setPositionCount(2);
  line.setWidth(0.16f);
  line.setSprite(art.ball(), 0.36f);
  line.setColor({1, 1, 1, fadeFrom});
  line.setEndColor(qv::Color{1, 1, 1, 0.2f});
  line.setSortingLayerName(sorting::kEffects);
  // Built hidden; the controller holds the line and can show it while the player aims.
  line.setEnabled(false);
  return line;
}

// The count stands over its ball, clear of the balls that glide along the launch line.
qv::WorldText& ballCount(Engine& e, SceneObject& ball, const char* name) {
  SceneObject& o = e.createObject(name, &ball);
  // A local offset from the parent, so the count follows when the ball picture is moved to a new
  // gathering point.
  o.transform().setLocalPosition({0, 0.36f, 0});
  auto& text = o.addComponent<qv::WorldText>();
  text.setFontSize(0.34f);
  text.setShadow({0, 0, 0, 0.4f}, {0.03f, 0.03f});
  text.setSortingLayerName(sorting::kLabels);
  return text;
}

SceneObject& ballPicture(Engine& e, const GameArt& art, const char* name) {
  SceneObject& o = e.createObject(name);
  // Starts at the middle of the launch line; later positions are set by the controller.
  o.transform().setPosition({0, layout::kLaunchLineY, 0});
  // The size is the diameter, twice the layout's ball radius, so the picture matches a ball of
  // that radius.
  kit::sprite(o, art.ball(), {2 * layout::kBallRadius, 2 * layout::kBallRadius}, sorting::kBalls);
  return o;
}

// A star icon of the score bar at `fill` of the bar's fill, from its left end.
EffectStar& starIcon(Engine& e, const GameArt& art, SceneObject& bar, const char* name, float fill) {
  // The fill is 600 - 2 * 6 = 588 wide and begins 6 from the bar's left end. A star at 0.7
  // therefore stands at 6 + 411.6 = 417.6, and one at 1.0 stands at 594.
  const float x = kStarBarInset + fill * (kStarBarSize.x - 2 * kStarBarInset);
  SceneObject& icon = kit::element(e, name, bar, {0, 0.5f}, {x, 4}, {kStarIcon, kStarIcon});
  return panelkit::starIcon(icon, art);
}

// Canvas reference pixels (y up) of a world height, from the canvas's middle: the camera and the canvas both
// centre on the screen and scale alike, so this holds on every screen shape.
float canvasY(float worldY) {
  constexpr float kPixelsPerUnit = qv::Canvas::kReferenceSize.y / (2 * layout::kCameraHalfHeight);
  return (worldY - layout::kCameraY) * kPixelsPerUnit;
}

// The band from the screen's foot up to the board's rim, for the controls under the board.
SceneObject& underBoard(Engine& e, const char* name, SceneObject& canvas) {
  const float rim = canvasY(layout::kBottomY - 0.15f);
  SceneObject& o = kit::element(e, name, canvas, {0.5f, 0}, {0, 0}, {0, 0});
  auto& rect = *o.getComponent<qv::RectTransform>();
  rect.setAnchors({0, 0}, {1, 0.5f});
  rect.setPivot({0.5f, 1});
  rect.setAnchoredPosition({0, rim});
  rect.setSizeDelta({0, rim});
  return o;
}

// The drag area over the board; a second finger neither aims nor fires.
void buildTouchArea(Engine& e, GameControll& game, SceneObject& canvas) {
  const float bottom = canvasY(layout::kBottomY);
  const float top = canvasY(layout::kTopWallY + 0.4f);
  SceneObject& o =
      kit::element(e, "BoardTouchArea", canvas, {0.5f, 0.5f}, {0, 0.5f * (bottom + top)}, {1080, top - bottom});
  auto& area = o.addComponent<qv::PointerArea>();
  area.setScriptTarget(true);
  game.touchArea = &area;
  const auto bind = [&area, &game](qv::Event& event, void (GameControll::*handler)()) {
    event.subscribe([&area, &game, handler] {
      if (area.pointer().primary) (game.*handler)();
    });
  };
  bind(area.onPointerDown, &GameControll::PointerDown);
  bind(area.onPointerDrag, &GameControll::PointerDrag);
  bind(area.onPointerUp, &GameControll::PointerUp);
  bind(area.onPointerExit, &GameControll::PointerExit);
}

// Below the board: the aim slider while the turn is open, the recall button while balls are in play.
void buildControls(Engine& e, const GameArt& art, GameControll& game, SceneObject& canvas) {
  buildTouchArea(e, game, canvas);
  SceneObject& groupShoot = underBoard(e, "groupShootBall", canvas);
  game.groupShootBall = &groupShoot;
  SceneObject& sliderObject = kit::element(e, "slider", groupShoot, {0.5f, 0.5f}, {0, 0}, {kSliderWidth, 130});
  SceneObject& track = kit::element(e, "sliderTrack", sliderObject, {0.5f, 0.5f}, {0, 0}, {kSliderWidth, 30});
  kit::image(track, art.panel(), kControlRim).setSliced(15);
  SceneObject& centre = kit::element(e, "sliderCentre", sliderObject, {0.5f, 0.5f}, {0, 0}, {8, 56});
  kit::image(centre, art.panel(), kControlRim);
  SceneObject& handle = kit::element(e, "sliderHandle", sliderObject, {0.5f, 0.5f}, {0, 0}, {104, 104});
  kit::image(handle, art.roundButton(), kWhite);
  auto& slider = sliderObject.addComponent<qv::Slider>();
  slider.setHandle(handle.getComponent<qv::RectTransform>());
  slider.setValue(0.5f);
  slider.setScriptTarget(true);
  slider.onValueChanged.subscribe([&game] { game.ShootBallBySlider(); });
  slider.onPointerDown.subscribe([&game] { game.OnPointerDown(); });
  slider.onPointerUp.subscribe([&game] { game.OnPointerUp(); });
  slider.onPressCancelled.subscribe([&game] { game.cancelSliderAim(); });
  game.slider = &slider;

  SceneObject& groupBack = underBoard(e, "groupBallComeBack", canvas);
  SceneObject& recall = kit::element(e, "ButtonBallComeBack", groupBack, {0.5f, 0.5f}, {0, 0}, {420, 120});
  kit::button(recall, art.panel(), kControlRim, [&game] { game.ButtonBallComeBack(); });
  recall.getComponent<qv::UiImage>()->setSliced(40);
  SceneObject& recallText = kit::element(e, "recallText", recall, {0.5f, 0.5f}, {0, 0}, {400, 100});
  kit::label(recallText, "\u2193  RECALL", 50);
  groupBack.setActive(false);
  game.groupBallComeBack = &groupBack;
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
  SceneObject& track =
      kit::element(e, "starTrack", bar, {0.5f, 0.5f}, {0, 0}, {kStarBarSize.x - 4, kStarBarSize.y - 4});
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
  // Where the star bar stands, an endless run shows the best it has to beat.
  SceneObject& runBest = kit::element(e, "txtRunBest", canvasObject, {0.5f, 1}, {0, -196}, {600, 60});
  kit::label(runBest, "BEST 0", 40, kGold);
  runBest.setActive(false);

  buildControls(e, art, game, canvasObject);
  buildChainCounter(e, game);

  buildGamePanels(e, art, game);
  buildRatingPrompt(e, art);  // at scene start it may open over the board
}

}  // namespace

void buildGameScene(Engine& e) {
  ensureSurvivors(e);
  const GameArt& art = *e.system<GameArt>();
  buildFrame(e, art);

  SceneObject& controller = e.createObject("GameControll");
  controller.transform().setPosition({0, 0.5f * (layout::kTopWallY + layout::kDangerLineY), 0});
  auto& box = controller.addComponent<qv::BoxCollider>(
      Vec2{2 * layout::kWallX - 0.1f, layout::kTopWallY - layout::kDangerLineY});
  box.setTrigger(true);
  box.setEnabled(false);  // only its size is used: it is the area the level-cleared test looks at
  auto& game = controller.addComponent<GameControll>();
  auto& motion = controller.addComponent<BoardMotion>();
  motion.game = &game;
  game.boardMotion = &motion;
  game.boxCheckAll = &box;
  game.Xstart = layout::kXstart;
  game.Ystart = layout::kYstart;
  controller.addComponent<BackDeviceGame>();
  controller.addComponent<BoardWindow>().topY = layout::kTopWallY;

  static const auto sliderBounce = std::make_shared<qv::PhysicsMaterial>(1.0f, 0.0f);
  game.phyMaterial = sliderBounce.get();
  game.lineRenderer1 = &aimLine(e, art, "lineRenderer1", 0.9f);
  game.lineRenderer2 = &aimLine(e, art, "lineRenderer2", 0.5f);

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
  // Beside the recall button, where the player's eye is while the balls fly.
  speedUp.transform().setPosition({3.2f, layout::kLaunchLineY - 1.55f, 0});
  auto& speedText = speedUp.addComponent<qv::WorldText>();
  speedText.setText("x2");
  speedText.setFontSize(0.62f);
  speedText.setColor(kGold);
  speedText.setShadow({0, 0, 0, 0.45f}, {0.04f, 0.04f});
  speedText.setSortingLayerName(sorting::kLabels);
  speedUp.setActive(false);
  game.x2 = &speedUp;

  // The strip watches the lowest row: a block there is one board advance from the danger line.
  SceneObject& warningArea = e.createObject("WarningArea");
  warningArea.setLayer(layers::kWarning);
  warningArea.transform().setPosition({0, layout::kYstart - 0.25f, 0});
  warningArea.addComponent<qv::BoxCollider>(Vec2{2 * layout::kWallX, 0.4f}).setTrigger(true);
  auto& strip = warningArea.addComponent<Dangreous>();
  SceneObject& warning = e.createObject("dangreous", &warningArea);
  warning.transform().setPosition({0, layout::kDangerLineY + 0.25f, 0});
  kit::sprite(warning, art.beam(), {2 * layout::kWallX, 0.5f}, sorting::kBoard, 2).setColor(kWarningGlow);
  // A red haze over the lowest row pulses with the strip.
  SceneObject& haze = e.createObject("haze", &warning);
  haze.transform().setPosition({0, layout::kDangerLineY + 0.55f, 0});
  kit::sprite(haze, art.particle(), {2 * layout::kWallX + 1, 1.6f}, sorting::kBoard, 1).setColor(kWarningGlow);
  const auto glow = [](float alpha) { return qv::Color{kWarningGlow.r, kWarningGlow.g, kWarningGlow.b, alpha}; };
  auto& pulse = warning.addComponent<qv::Animator>();
  pulse.addState(qv::AnimationClip("show", true)
                     .color({{0, glow(0.15f)}, {0.4f, glow(0.7f)}, {0.8f, glow(0.15f)}})
                     .color({{0, glow(0.05f)}, {0.4f, glow(0.35f)}, {0.8f, glow(0.05f)}}, "haze"));
  warning.setActive(false);
  strip.showAnim = &warning;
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
