#include "scenes/Templates.h"

#include "game/Layers.h"
#include "game/Layout.h"
#include "pieces/BreakBurst.h"
#include "pieces/BrokenControl.h"
#include "pieces/EffectStart.h"
#include "pieces/EffectTouch.h"
#include "pieces/InsideItemXoay.h"
#include "pieces/Item.h"
#include "pieces/ItemLaser.h"
#include "pieces/ItemPlusBall.h"
#include "pieces/ItemXoay.h"
#include "pieces/OffSceneObject.h"
#include "pieces/StageBanner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "play/BallControll.h"
#include "pools/ObjectPoolerManager.h"
#include "scenes/GameArt.h"
#include "scenes/SceneKit.h"
#include "sound/SoundPlayer.h"

#include <memory>
#include <optional>

namespace {

using Shape = GameArt::Shape;
using qv::Engine;
using qv::SceneObject;
using qv::Vec2;

constexpr float kBlockCollider = 0.94f;  // a hair inside the cell, so neighbours never overlap
constexpr float kBoardWidth = 2 * layout::kWallX;
constexpr float kBoardHeight = layout::kTopWallY - layout::kBottomY;
// A column beam is centred on the middle row; it reaches from the top wall down through row 0, so rows
// lifted out of sight above the board are not hit.
constexpr float kColumnBeamLength = 2 * (layout::kTopWallY - layout::kBeamY);
constexpr float kBeamWidth = 0.45f;
constexpr qv::Color kLaserTint{0.5f, 0.92f, 1.0f, 1};
constexpr float kFlashSeconds = 0.07f;
constexpr qv::Color kBombGlow{1.0f, 0.45f, 0.15f, 0.6f};
constexpr qv::Color kBombGold{1.0f, 0.84f, 0.4f, 1};
constexpr qv::Color kShardTint{1.0f, 0.93f, 0.75f, 1};  // warm white: a break glints rather than crumbles
constexpr float kHitFlashSeconds = 0.4f;  // a halo gone well before the next hits land on its block            // the
                                          // white instant at the start of a blast or a beam
constexpr qv::Color kLime{0.6f, 1.0f, 0.45f, 1};  // extra balls and their pick-up
constexpr qv::Color kRotatorTint{1.0f, 0.7f, 0.32f, 1};

// GameArt must be registered with the engine before a template is called, because the pointer is
// dereferenced unchecked.
const GameArt& art(Engine& e) { return *e.system<GameArt>(); }

// The corners of a triangle block filling half of a unit cell, right angle at `shape`.
std::vector<Vec2> triangleCorners(Shape shape, float half) {
  // With `half` at 0.47, bottomLeft gives (-0.47, -0.47), (0.47, -0.47) and (-0.47, 0.47): the
  // right angle at the bottom left, the slanted side facing the top right.
  const Vec2 bl{-half, -half}, br{half, -half}, tl{-half, half}, tr{half, half};
  switch (shape) {
    case Shape::bottomLeft: return {bl, br, tl};
    case Shape::bottomRight: return {bl, br, tr};
    case Shape::topLeft: return {bl, tl, tr};
    case Shape::topRight: return {br, tr, tl};
    case Shape::square: break;
  }
  // A square gets all four corners. buildBlock does not come this way for squares, since it gives
  // them a box collider.
  return {bl, br, tr, tl};
}

// Where a triangle's number sits: towards its right angle, inside the filled half.
Vec2 numberOffset(Shape shape) {
  // The centroid of a triangle filling half a unit cell lies 1/6, about 0.167, from the cell's
  // centre on each axis. 0.18 puts the number just past it, on the side of the right angle.
  constexpr float d = 0.18f;
  switch (shape) {
    case Shape::bottomLeft: return {-d, -d};
    case Shape::bottomRight: return {d, -d};
    case Shape::topLeft: return {-d, d};
    case Shape::topRight: return {d, d};
    case Shape::square: break;
  }
  return {0, 0};
}

// The values index the glyph table in buildBlock, so a new or moved entry must be matched there.
enum class Bomb { none, horizontal, vertical, cross, area };

// The widest a block's number may stand, so that it stays on its piece: inside the block, between a row
// bomb's arrows or inside an area bomb's rays, inside a triangle's filled half near its right angle.
float numberRoom(Shape shape, Bomb bomb) {
  if (shape != Shape::square) return 0.42f;
  if (bomb == Bomb::area) return 0.44f;
  return bomb == Bomb::none || bomb == Bomb::vertical ? 0.8f : 0.54f;
}

SceneObject& buildBlock(Engine& e, Shape shape, Bomb bomb) {
  const GameArt& a = art(e);
  SceneObject& root = e.createObject("block");
  root.setLayer(layers::kBlock);
  auto& item = root.addComponent<Item>();
  item.red = a.block(shape, BlockColor::red);
  item.blue = a.block(shape, BlockColor::blue);
  item.green = a.block(shape, BlockColor::green);
  item.purple = a.block(shape, BlockColor::purple);
  item.orange = a.block(shape, BlockColor::orange);
  item.pink = a.block(shape, BlockColor::pink);
  item.lightYellow = a.block(shape, BlockColor::lightYellow);
  item.yellow = a.block(shape, BlockColor::yellow);
  item.none = bomb == Bomb::none;
  item.horizontal = bomb == Bomb::horizontal;
  item.vertical = bomb == Bomb::vertical;
  item.cross = bomb == Bomb::cross;
  item.square = bomb == Bomb::area;
  item.effectSquare = shape == Shape::square;
  item.effectTgbl = shape == Shape::bottomLeft;
  item.effectTgbr = shape == Shape::bottomRight;
  item.effectTgtl = shape == Shape::topLeft;
  item.effectTgtr = shape == Shape::topRight;
  item.sprite = &kit::sprite(root, bomb == Bomb::none ? item.blue : a.bombBlock(), {1, 1}, sorting::kPieces);

  if (shape == Shape::square) {
    root.addComponent<qv::BoxCollider>(Vec2{kBlockCollider, kBlockCollider});
  } else {
    root.addComponent<qv::PolygonCollider>(triangleCorners(shape, 0.5f * kBlockCollider));
  }
  if (bomb != Bomb::none) {
    // An ember body, a warm glow round it and gold glyphs: a bomb reads apart from every block colour.
    SceneObject& glow = e.createObject("glow", &root);
    kit::sprite(glow, a.particle(), {1.8f, 1.8f}, sorting::kPieces, -1).setColor(kBombGlow);
    const BombGlyph glyphs[] = {BombGlyph::row, BombGlyph::row, BombGlyph::column, BombGlyph::cross, BombGlyph::area};
    SceneObject& glyph = e.createObject("bomb", &root);
    kit::sprite(glyph, a.bombGlyph(glyphs[static_cast<int>(bomb)]), {1, 1}, sorting::kPieces, 1).setColor(kBombGold);
  }
  SceneObject& label = e.createObject("value", &root);
  const Vec2 at = numberOffset(shape);
  label.transform().setLocalPosition({at.x, at.y, 0});
  auto& text = label.addComponent<qv::WorldText>();
  text.setFontSize(shape == Shape::square ? 0.4f : 0.3f);
  text.setMaxWidth(numberRoom(shape, bomb));
  text.setSortingLayerName(sorting::kLabels);
  text.setShadow({0, 0, 0, 0.35f}, {0.02f, -0.02f});
  item.text = &text;
  return root;
}

// Shape and bomb are captured by value, so the template stays valid after this function returns.
qv::Template blockTemplate(Shape shape, Bomb bomb) {
  return [shape, bomb](Engine& e) -> SceneObject& { return buildBlock(e, shape, bomb); };
}

// Builds the ball as a dynamic body whose motion comes from its velocity and its bounces, with no
// pull from gravity.
SceneObject& buildBall(Engine& e) {
  SceneObject& ball = e.createObject("ball");
  ball.setTag("ball");
  ball.setLayer(layers::kBall);
  auto& body = ball.addComponent<qv::Rigidbody>(qv::BodyType::Dynamic);
  // Continuous collision keeps a fast ball from passing through a thin collider between two
  // physics steps.
  body.setBullet(true);
  body.setFixedRotation(true);
  body.setGravityScale(0);
  auto& collider = ball.addComponent<qv::CircleCollider>(layout::kBallRadius);
  // One material is made on the first call and shared by the balls built here, so changing it
  // through one ball would change the others.
  static const auto bouncy = std::make_shared<qv::PhysicsMaterial>(1.0f, 0.0f);
  collider.setMaterial(bouncy);
  kit::sprite(ball, art(e).ball(), {2 * layout::kBallRadius, 2 * layout::kBallRadius}, sorting::kBalls);
  // Last, so the body and collider are in the world when the ball gives itself its velocity.
  auto& control = ball.addComponent<BallControll>();
  control.rgb = &body;
  control.circleBox = &collider;
  control.force = layout::kBallForce;
  return ball;
}

SceneObject& buildLaser(Engine& e, LaserGlyph glyph) {
  SceneObject& root = e.createObject("laser");
  root.setLayer(layers::kSpecial);
  auto& laser = root.addComponent<ItemLaser>();
  laser.horizontal = glyph == LaserGlyph::row;
  laser.vertical = glyph == LaserGlyph::column;
  laser.cross = glyph == LaserGlyph::cross;
  root.addComponent<qv::CircleCollider>(0.3f).setTrigger(true);
  kit::sprite(root, art(e).laser(glyph), {1, 1}, sorting::kPieces).setColor(kLaserTint);
  auto& animator = root.addComponent<qv::Animator>();
  animator.addState(qv::AnimationClip("idle", true).scale({{0, {1, 1}}, {0.6f, {1.06f, 1.06f}}, {1.2f, {1, 1}}}));
  // Each pass flares the piece white and makes it jump.
  animator.addState(qv::AnimationClip("lazerCross")
                        .scale({{0, {1.35f, 1.35f}}, {0.25f, {1, 1}}})
                        .color({{0, {1, 1, 1, 1}}, {0.25f, kLaserTint}})
                        .then("idle"));
  laser.anim = &animator;
  return root;
}

SceneObject& buildPlusBall(Engine& e) {
  SceneObject& root = e.createObject("plusBall");
  root.setLayer(layers::kSpecial);
  root.addComponent<ItemPlusBall>();
  root.addComponent<qv::CircleCollider>(0.3f).setTrigger(true);
  kit::sprite(root, art(e).extraBall(), {0.8f, 0.8f}, sorting::kPieces).setColor(kLime);
  auto& breathe = root.addComponent<qv::Animator>();
  breathe.addState(
      qv::AnimationClip("idle", true).scale({{0, {0.92f, 0.92f}}, {0.5f, {1.06f, 1.06f}}, {1, {0.92f, 0.92f}}}));
  return root;
}

// The trigger sits on the root and the picture on a child with its own component, so turning the
// child leaves the collider and the root's position alone.
SceneObject& buildXoay(Engine& e) {
  SceneObject& root = e.createObject("xoay");
  root.setLayer(layers::kRotator);
  root.addComponent<ItemXoay>();
  root.addComponent<qv::CircleCollider>(0.3f).setTrigger(true);
  SceneObject& inside = e.createObject("inside", &root);
  kit::sprite(inside, art(e).rotator(), {0.9f, 0.9f}, sorting::kPieces).setColor(kRotatorTint);
  inside.addComponent<InsideItemXoay>();
  return root;
}

// A volume that switches itself off after `seconds`, drawn as `look` stretched over `size`.
// A beam also plays its own laser sound; its source is switched on before the component that plays it.
// `flash` is the colour of its first instant, fading into `tint`.
SceneObject& buildTimedVolume(Engine& e, const char* name, int layer, Vec2 size, const qv::Sprite& look, qv::Color tint,
                              float seconds, float angle = 0, bool beamSound = false,
                              std::optional<qv::Color> flash = std::nullopt) {
  SceneObject& root = e.createObject(name);
  root.setLayer(layer);
  root.addComponent<qv::BoxCollider>(size).setTrigger(true);
  qv::AudioSource* sound = nullptr;
  if (beamSound) {
    sound = &root.addComponent<qv::AudioSource>();
    sound->setClip(beamSoundClip());
  }
  auto& off = root.addComponent<OffSceneObject>();
  off.lazer = beamSound;
  off.audioLazer = sound;
  off.offTime = true;
  off.timeOff = seconds;
  SceneObject& picture = e.createObject("look", &root);
  picture.transform().setLocalEulerAngles({0, 0, angle});
  const Vec2 drawn = angle == 0 ? size : Vec2{size.y, size.x};
  auto& sprite = kit::sprite(picture, look, drawn, sorting::kEffects);
  sprite.setColor(tint);
  sprite.setClip({-layout::kWallX, layout::kBottomY}, {layout::kWallX, layout::kTopWallY});  // inside the board
  auto& fade = picture.addComponent<qv::Animator>();
  const qv::Color first = flash.value_or(tint);
  fade.addState(qv::AnimationClip("show")
                    .color({{0, first}, {kFlashSeconds, tint}, {seconds, {tint.r, tint.g, tint.b, 0}}})
                    .scale({{0, {1, 0.6f}}, {0.08f, {1, 1.15f}}, {seconds, {1, 0.9f}}}));
  return root;
}

SceneObject& buildBeam(Engine& e, bool vertical) {
  constexpr qv::Color kBeamTint{0.7f, 0.97f, 1.0f, 1};
  constexpr qv::Color kBeamCore{0.95f, 1.0f, 1.0f, 1};
  return vertical ? buildTimedVolume(e, "beamV", layers::kBeam, {kBeamWidth, kColumnBeamLength}, art(e).beam(),
                                     kBeamTint, 0.25f, 90, true, kBeamCore)
                  : buildTimedVolume(e, "beamH", layers::kBeam, {kBoardWidth, kBeamWidth}, art(e).beam(), kBeamTint,
                                     0.25f, 0, true, kBeamCore);
}

// A blast starts white-hot along its whole reach and cools to orange as it fades.
SceneObject& buildExplosion(Engine& e, int kind) {
  constexpr qv::Color kBlast{1.0f, 0.72f, 0.3f, 1};
  constexpr qv::Color kWhiteHot{1.0f, 1.0f, 0.92f, 1};
  constexpr float kSeconds = 0.4f;
  switch (kind) {
    case 0:
      return buildTimedVolume(e, "boomH", layers::kExplosion, {kBoardWidth, 0.5f}, art(e).beam(), kBlast, kSeconds, 0,
                              false, kWhiteHot);
    case 1:
      return buildTimedVolume(e, "boomV", layers::kExplosion, {0.5f, kBoardHeight}, art(e).beam(), kBlast, kSeconds, 90,
                              false, kWhiteHot);
    default:
      return buildTimedVolume(e, "boomSquare", layers::kExplosion, {2.9f, 2.9f}, art(e).particle(), kBlast, kSeconds, 0,
                              false, kWhiteHot);
  }
}

SceneObject& buildTouchFlash(Engine& e, Shape shape) {
  SceneObject& root = e.createObject("flash");
  auto& flash = root.addComponent<EffectTouch>();
  flash.timeDuration = kHitFlashSeconds;
  flash.spriteRenderer = &kit::sprite(root, art(e).flash(shape), {1, 1}, sorting::kEffects);
  return root;
}

SceneObject& buildBroken(Engine& e) {
  SceneObject& root = e.createObject("broken");
  root.addComponent<BrokenControl>();
  addBreakBurstShards(root, art(e).shard(), 8, sorting::kEffects);
  for (qv::SpriteRenderer* shard : root.getComponent<BreakBurst>()->shards()) shard->setColor(kShardTint);
  return root;
}

SceneObject& buildPlusBallEffect(Engine& e) {
  SceneObject& root = e.createObject("plusBallEffect");
  auto& off = root.addComponent<OffSceneObject>();
  off.offTime = true;
  // Both clips below end at 0.5 s; a shorter time here would cut them off.
  off.timeOff = 0.5f;
  SceneObject& ring = e.createObject("ring", &root);
  kit::sprite(ring, art(e).extraBall(), {0.8f, 0.8f}, sorting::kEffects).setColor(kLime);
  auto& grow = ring.addComponent<qv::Animator>();
  grow.addState(qv::AnimationClip("show")
                    .scale({{0, {1, 1}}, {0.5f, {2.2f, 2.2f}}})
                    .color({{0, kLime}, {0.5f, {kLime.r, kLime.g, kLime.b, 0}}}));
  // "+1" rises from the pick-up and fades.
  SceneObject& plus = e.createObject("plus", &root);
  auto& text = plus.addComponent<qv::WorldText>();
  text.setText("+1");
  text.setFontSize(0.42f);
  text.setColor(kLime);
  text.setSortingLayerName(sorting::kLabels);
  text.setShadow({0, 0, 0, 0.4f}, {0.02f, -0.02f});
  auto& rise = plus.addComponent<qv::Animator>();
  // The text keeps its full colour for the first 0.3 s so it can be read, then fades over the last
  // 0.2 s while still rising.
  rise.addState(qv::AnimationClip("show")
                    .position({{0, {0, 0.1f}}, {0.5f, {0, 0.75f}}})
                    .color({{0, kLime}, {0.3f, kLime}, {0.5f, {kLime.r, kLime.g, kLime.b, 0}}}));
  return root;
}

// The stage's name swells over the middle of the board on a band of light and fades as the level begins;
// a faint glow spreads behind it.
SceneObject& buildLevelStart(Engine& e) {
  constexpr qv::Color kGlow{1, 0.85f, 0.35f, 0};
  constexpr qv::Color kBand{0.35f, 0.45f, 0.95f, 0};
  constexpr qv::Color kTitle{1, 0.93f, 0.6f, 0};
  SceneObject& root = e.createObject("levelStart");
  auto& start = root.addComponent<EffectStart>();
  SceneObject& glow = e.createObject("glow", &root);
  kit::sprite(glow, art(e).particle(), {1, 1}, sorting::kEffects).setColor(kGlow);
  auto& skeleton = glow.addComponent<qv::SkeletonAnimation>();
  skeleton.addAnimation(qv::AnimationClip("appear")
                            .scale({{0, {0.5f, 0.5f}}, {0.9f, {9, 4}}})
                            .color({{0, kGlow}, {0.15f, {kGlow.r, kGlow.g, kGlow.b, 0.12f}}, {0.9f, kGlow}}));
  start.skeletonAnimation = &skeleton;
  start.anim = "appear";

  auto& banner = root.addComponent<StageBanner>();
  SceneObject& band = e.createObject("band", &root);
  banner.band = &kit::sprite(band, art(e).beam(), {2 * layout::kWallX, 1.3f}, sorting::kEffects);
  banner.band->setColor(kBand);
  SceneObject& title = e.createObject("title", &root);
  banner.title = &title.addComponent<qv::WorldText>();
  banner.title->setFontSize(0.95f);
  banner.title->setColor(kTitle);
  banner.title->setShadow({0, 0, 0, 0.5f}, {0.04f, 0.05f});
  banner.title->setSortingLayerName(sorting::kLabels);
  return root;
}

// Binds a builder's arguments ahead of time: make(buildExplosion, 1) yields a template that calls
// buildExplosion(e, 1). The arguments are stored by value. Default arguments are lost when a
// function is passed as a pointer, so each parameter after the engine has to be given.
template <class Build, class... Args>
qv::Template make(Build build, Args... args) {
  return [build, args...](Engine& e) -> SceneObject& { return build(e, args...); };
}

}  // namespace

void assignTemplates(ObjectPoolerManager& m) {
  m.squareTemplate = blockTemplate(Shape::square, Bomb::none);
  m.ballTemplate = make(buildBall);
  m.triangleBottomLeftTemplate = blockTemplate(Shape::bottomLeft, Bomb::none);
  m.triagleBottomRightTemplate = blockTemplate(Shape::bottomRight, Bomb::none);
  m.triagleTopLeftTemplate = blockTemplate(Shape::topLeft, Bomb::none);
  m.triagleTopRightTemplate = blockTemplate(Shape::topRight, Bomb::none);
  m.squareHorizontalBomTemplate = blockTemplate(Shape::square, Bomb::horizontal);
  m.squareVerticalBomTemplate = blockTemplate(Shape::square, Bomb::vertical);
  m.squareCrossBomTemplate = blockTemplate(Shape::square, Bomb::cross);
  m.squareSquareBomTemplate = blockTemplate(Shape::square, Bomb::area);
  m.laserHorizontalTemplate = make(buildLaser, LaserGlyph::row);
  m.laserVerticalTemplate = make(buildLaser, LaserGlyph::column);
  m.laserCrossTemplate = make(buildLaser, LaserGlyph::cross);
  m.plusBallTemplate = make(buildPlusBall);
  m.xoayTemplate = make(buildXoay);
  m.effectBoomHorizontalTemplate = make(buildExplosion, 0);
  m.effectBoomVerticalTemplate = make(buildExplosion, 1);
  m.effectBoomSquareTemplate = make(buildExplosion, 2);
  m.effectLazerHorizontalTemplate = make(buildBeam, false);
  m.effectLazerVerticalTemplate = make(buildBeam, true);
  m.brokenTemplate = make(buildBroken);
  m.effectPlusBallTemplate = make(buildPlusBallEffect);
  m.effectStartTemplate = make(buildLevelStart);
  m.effectTouchSquareTemplate = make(buildTouchFlash, Shape::square);
  m.effectTouchTgblTemplate = make(buildTouchFlash, Shape::bottomLeft);
  m.effectTouchTgbtTemplate = make(buildTouchFlash, Shape::bottomRight);
  m.effectTouchTgtlTemplate = make(buildTouchFlash, Shape::topLeft);
  m.effectTouchTgtrTemplate = make(buildTouchFlash, Shape::topRight);
}
