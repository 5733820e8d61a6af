#include "pieces/Dangreous.h"
#include "pieces/InsideItemXoay.h"
#include "pieces/Item.h"
#include "pieces/ItemLaser.h"
#include "pieces/ItemPlusBall.h"
#include "pieces/ItemXoay.h"
#include "pieces/WallControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "play/BallControll.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "sound/ControlSound.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using qv::test::levelText;
using Cells = std::map<int, std::pair<int, int>>;

// Slots count along the rows, nine to a row: slot 49 is 5 * 9 + 4, so row 5, column 4. Row 0 is
// the lowest, and x falls as the column rises, with column 2 at x 2 and column 4 at x 0.
constexpr int kLaserSlot = 4;  // row 0, column 4: x 0, y -3.41

// Counts by activeInHierarchy, so an object that is on under a switched-off parent does not count.
int activeCount(const ObjectPooler* pool) {
  int n = 0;
  for (const qv::SceneObject* o : pool->PooledObjects) n += o->activeInHierarchy();
  return n;
}

class TriggerPieceTest : public ::testing::Test {
 protected:
  // The ball count and level files must be written before startGame, which reads them. Each entry
  // in cells maps a slot to its code and value.
  void start(const Cells& cells) {
    h.writeBallCounts("10");
    h.writeLevel(1, levelText(cells, 81));
    h.startGame(1);
    h.step();  // the pieces' colliders join the world
  }
  ObjectPoolerManager& pools() { return *ObjectPoolerManager::Instance; }
  // Searches the pools for an active piece of type T on the given slot. Idle pool objects are
  // skipped, so a piece that has left the board gives nullptr, and tests that need it later must
  // keep the pointer from before. T may be the base TriggerPiece, which finds a piece of whatever
  // kind.
  template <class T>
  T* pieceAt(int stt) {
    for (qv::SceneObject* pool : pools().object().children()) {
      for (qv::SceneObject* piece : pool->children()) {
        T* found = piece->getComponent<T>();
        if (found && piece->activeInHierarchy() && found->stt == stt) return found;
      }
    }
    return nullptr;
  }
  // Reads the level's key for a slot: the piece's code while the cell is taken, 0 once it has been
  // cleared.
  int key(int stt) const { return (*GameControll::keysDim)[static_cast<std::size_t>(stt)]; }
  // `count` balls in a line ending `lead` to the left of `at`, moving right through it.
  std::vector<qv::SceneObject*> throughFromLeft(qv::Vec3 at, int count, float lead = 0.5f) {
    std::vector<qv::SceneObject*> balls;
    for (int k = 0; k < count; ++k) {
      qv::SceneObject& ball = *pools().ballPooler->GetPooledObject();
      // With the default lead, five balls start 0.5, 0.7, 0.9, 1.1 and 1.3 to the left. At 14
      // units a second they pass about 0.014 s apart.
      ball.transform().setPosition({at.x - lead - 0.2f * static_cast<float>(k), at.y, 0});
      // Must happen inside the loop, or the pool would hand out this same ball for the next k.
      ball.setActive(true);
      ball.getComponent<qv::Rigidbody>()->setVelocity({14, 0});
      balls.push_back(&ball);
    }
    return balls;
  }
  // Switching the balls off also returns them to the pool.
  static void putAway(const std::vector<qv::SceneObject*>& balls) {
    for (qv::SceneObject* ball : balls) ball->setActive(false);
  }
  qv::test::GameHarness h;
};

TEST_F(TriggerPieceTest, FiveBallsThroughAColumnLaserFireFiveBeamsAndSoundOnce) {
  // Column 4 holds blocks on rows 5 and 7; the block on column 5 is outside the beam.
  start({{kLaserSlot, {19, 0}}, {49, {1, 20}}, {67, {1, 20}}, {50, {1, 20}}});
  ItemLaser& laser = *pieceAt<ItemLaser>(kLaserSlot);
  qv::AudioSource& sound = *ControlSound::instance->soundLazer;
  const auto balls = throughFromLeft(laser.transform().position(), 5);
  ASSERT_TRUE(h.stepUntil([&] { return laser.active; }, 30));
  const double firstPass = h.engine().time().unscaledTime();
  // The last ball trails the first by 0.8 units, about 0.057 s or four frames, so ten steps are
  // enough for all five beams to be up together.
  ASSERT_TRUE(h.stepUntil([&] { return activeCount(pools().effectLazerVerticalPooler) == 5; }, 10));
  EXPECT_EQ(activeCount(pools().effectLazerHorizontalPooler), 0);
  EXPECT_EQ(laser.anim->currentState(), "lazerCross");
  putAway(balls);  // before they bounce back through it
  // Restarted by a later pass, the sound would outlast its clip counted from the first pass.
  ASSERT_TRUE(h.stepUntil([&] { return !sound.isPlaying(); }, 600));
  // A sound restarted by the fifth ball would end about 0.057 s late, while the margin of 1.5
  // frames is 0.025 s.
  EXPECT_LE(h.engine().time().unscaledTime() - firstPass, sound.clip()->seconds() + 1.5 * h.kFrame);
  // Five beams take one each from the blocks in column 4, so 20 becomes 15.
  EXPECT_EQ(pieceAt<Item>(49)->value, 15);
  EXPECT_EQ(pieceAt<Item>(67)->value, 15);
  EXPECT_EQ(pieceAt<Item>(50)->value, 20);

  // The laser was used this turn, so the end of the turn takes it off and clears its cell.
  BallControll::eventEndTurn.raise();
  EXPECT_FALSE(laser.object().activeInHierarchy());
  EXPECT_EQ(key(kLaserSlot), 0);
}

TEST_F(TriggerPieceTest, EachLaserKindFiresItsBeamsOnItsLines) {
  struct Case {
    int code;
    int rowBeams;
    int columnBeams;
  };
  // Code 18 fires along the row, 19 along the column and 20 along both. Every case gets a harness
  // of its own, so pools and block values start fresh.
  for (const Case c : {Case{18, 1, 0}, Case{19, 0, 1}, Case{20, 1, 1}}) {
    qv::test::GameHarness run;
    run.writeBallCounts("10");
    // A block on the laser's row (column 8) and one on its column (row 6).
    run.writeLevel(1, levelText({{kLaserSlot, {c.code, 0}}, {8, {1, 5}}, {58, {1, 5}}}, 81));
    run.startGame(1);
    run.step();
    ObjectPoolerManager& p = *ObjectPoolerManager::Instance;
    // In a fresh pool the first object created is the first handed out, so the level's single
    // laser is at the front of its kind's pool.
    qv::SceneObject* laserObject = p.laserHorizontalPooler->PooledObjects.front();
    if (c.code == 19) laserObject = p.laserVerticalPooler->PooledObjects.front();
    if (c.code == 20) laserObject = p.laserCrossPooler->PooledObjects.front();
    const qv::Vec3 at = laserObject->transform().position();
    qv::SceneObject& ball = *p.ballPooler->GetPooledObject();
    ball.transform().setPosition({at.x - 0.5f, at.y, 0});
    ball.setActive(true);
    ball.getComponent<qv::Rigidbody>()->setVelocity({14, 0});
    ASSERT_TRUE(run.stepUntil([&] { return laserObject->getComponent<ItemLaser>()->active; }, 30)) << c.code;
    // Put away after one pass, so that each beam fires once and a block can lose one point at most
    // per beam.
    ball.setActive(false);
    EXPECT_EQ(activeCount(p.effectLazerHorizontalPooler), c.rowBeams) << c.code;
    EXPECT_EQ(activeCount(p.effectLazerVerticalPooler), c.columnBeams) << c.code;
    for (const qv::SceneObject* beam : p.effectLazerHorizontalPooler->PooledObjects) {
      if (!beam->activeInHierarchy()) continue;
      // A row beam is centred on the board's middle, x 0, at the laser's height.
      EXPECT_FLOAT_EQ(beam->transform().position().x, 0);
      EXPECT_FLOAT_EQ(beam->transform().position().y, at.y);
    }
    for (const qv::SceneObject* beam : p.effectLazerVerticalPooler->PooledObjects) {
      if (!beam->activeInHierarchy()) continue;
      EXPECT_FLOAT_EQ(beam->transform().position().x, at.x);
      // A column beam sits at the height of row 4, the middle of nine rows: -3.41 + 4 * 1 = 0.59.
      EXPECT_FLOAT_EQ(beam->transform().position().y, 0.59f);
    }
    // Gives the beams time to touch the blocks before the values are read.
    run.step(2);
    int rowValue = 0, columnValue = 0;
    // The level has two blocks, so an active one that is not on slot 8 must be the one in the
    // laser's column.
    for (const qv::SceneObject* o : p.squarePooler->PooledObjects) {
      const Item* item = o->getComponent<Item>();
      if (!o->activeInHierarchy()) continue;
      (item->stt == 8 ? rowValue : columnValue) = item->value;
    }
    // For code 18 this expects 4 on the row and 5 in the column; for code 20 it expects 4 on both.
    EXPECT_EQ(rowValue, 5 - c.rowBeams) << c.code;
    EXPECT_EQ(columnValue, 5 - c.columnBeams) << c.code;
  }
}

TEST_F(TriggerPieceTest, UsedPiecesLeaveAtTheEndOfTheTurnAndUnusedOnesStay) {
  // A laser and a rotator on row 0 that a ball passes; another pair on row 3 that no ball reaches.
  start({{2, {18, 0}}, {4, {24, 0}}, {29, {19, 0}}, {31, {24, 0}}});
  // Kept as pointers because pieceAt stops finding a piece once it has left the board. The object
  // itself goes back to its pool and is not destroyed, so the pointers stay usable after the turn.
  TriggerPiece* used[] = {pieceAt<ItemLaser>(2), pieceAt<ItemXoay>(4)};
  TriggerPiece* unused[] = {pieceAt<ItemLaser>(29), pieceAt<ItemXoay>(31)};
  // Right to left: through the laser (x 2), then the rotator (x 0).
  qv::SceneObject& ball = *pools().ballPooler->GetPooledObject();
  ball.transform().setPosition({used[0]->transform().position().x + 0.5f, -3.41f, 0});
  ball.setActive(true);
  ball.getComponent<qv::Rigidbody>()->setVelocity({-14, 0});
  // From 0.5 beyond the laser to the rotator is 2.5 units, about 0.18 s or 11 frames, well within
  // the 60 allowed.
  ASSERT_TRUE(h.stepUntil([&] { return used[0]->active && used[1]->active; }, 60));
  ball.setActive(false);
  // All four pieces listen for the end of the turn, used or not; the active flag decides what they
  // do when it comes.
  EXPECT_EQ(BallControll::eventEndTurn.size(), 4u);

  BallControll::eventEndTurn.raise();
  for (TriggerPiece* piece : used) {
    EXPECT_FALSE(piece->object().activeInHierarchy());
    EXPECT_EQ(key(piece->stt), 0) << piece->stt;
  }
  for (TriggerPiece* piece : unused) {
    EXPECT_TRUE(piece->object().activeInHierarchy());
    EXPECT_NE(key(piece->stt), 0) << piece->stt;
  }
  EXPECT_EQ(BallControll::eventEndTurn.size(), 2u);  // only pieces on the board listen
}

TEST_F(TriggerPieceTest, AnUntouchedLaserStaysAndMovesDownWithTheBoard) {
  start({{40, {18, 0}}, {80, {1, 5}}});
  ItemLaser& laser = *pieceAt<ItemLaser>(40);
  const float y = laser.transform().position().y;
  // The turn ends as the last ball home ends it: the level's handling, then the notification.
  const int advances = h.game().slAdvance;
  h.game().EndTurn();
  BallControll::eventEndTurn.raise();
  // The board moves over several frames, and slAdvance goes up when a move is done, so the
  // position is read only after that.
  ASSERT_TRUE(h.stepUntil([&] { return h.game().slAdvance == advances + 1; }, 300));
  EXPECT_TRUE(laser.object().activeInHierarchy());
  EXPECT_NEAR(laser.transform().position().y, y - h.game().vectorUnit.y, 1e-4f);  // one board step
  // Keys belong to slots, not to heights: the board moved down, yet the laser keeps slot 40 and
  // its code there.
  EXPECT_EQ(key(40), 18);
}

TEST_F(TriggerPieceTest, ARotatorKicksBallsUpLeftThreeTimesInFive) {
  start({{kLaserSlot, {24, 0}}});
  ItemXoay& rotator = *pieceAt<ItemXoay>(kLaserSlot);
  qv::SceneObject& ball = *throughFromLeft(rotator.transform().position(), 1).front();
  qv::Rigidbody& body = *ball.getComponent<qv::Rigidbody>();
  ASSERT_TRUE(h.stepUntil([&] { return rotator.active; }, 30));
  EXPECT_GE(body.velocity().y, 25.0f);  // thrown upward by the ball's own handling of the rotator
  // Many more entries, straight through the ball's trigger hook.
  qv::Collider& volume = *rotator.object().getComponent<qv::Collider>();
  BallControll& control = *ball.getComponent<BallControll>();
  constexpr int kDraws = 500;
  int left = 0;
  for (int i = 0; i < kDraws; ++i) {
    // Calls the hook directly with the rotator's collider, so 500 entries need no flight through
    // the world and each one draws a new velocity.
    control.onTriggerEnter(volume);
    const qv::Vec2 v = body.velocity();
    left += v.x < 0;
    EXPECT_GE(std::abs(v.x), 25.0f);
    EXPECT_LE(std::abs(v.x), 35.0f);
    EXPECT_GE(v.y, 25.0f);
    EXPECT_LE(v.y, 35.0f);
  }
  // Accepts 275 to 325 kicks to the left out of 500.
  EXPECT_NEAR(static_cast<double>(left) / kDraws, 0.6, 0.05);
}

TEST_F(TriggerPieceTest, TheFirstBallCollectsAnExtraBallAndASecondInTheSameStepNothing) {
  start({{kLaserSlot, {21, 0}}});
  ItemPlusBall& plus = *pieceAt<ItemPlusBall>(kLaserSlot);
  // Both counters are static, so the test compares against their values before the pickup.
  const int balls = GameControll::totalBall;
  const int shown = BallControll::ballEndShow;
  // Two balls side by side reach it in the same step.
  const qv::Vec3 at = plus.transform().position();
  // The balls start level in x and 0.1 apart in y, so both enter the piece in one step and the
  // second meets a piece already collected.
  for (float dy : {-0.05f, 0.05f}) {
    qv::SceneObject& ball = *pools().ballPooler->GetPooledObject();
    ball.transform().setPosition({at.x - 0.5f, at.y + dy, 0});
    ball.setActive(true);
    ball.getComponent<qv::Rigidbody>()->setVelocity({14, 0});
  }
  ASSERT_TRUE(h.stepUntil([&] { return !plus.object().activeInHierarchy(); }, 30));
  EXPECT_EQ(GameControll::totalBall, balls + 1);
  EXPECT_EQ(BallControll::ballEndShow, shown + 1);
  EXPECT_EQ(key(kLaserSlot), 0);
  EXPECT_EQ(activeCount(pools().effectPlusBallPooler), 1);
  EXPECT_TRUE(ControlSound::instance->soundPlusBall->isPlaying());
  // Half a second more shows that the second ball's entry adds nothing late either.
  h.step(30);
  EXPECT_EQ(GameControll::totalBall, balls + 1);
}

TEST_F(TriggerPieceTest, RemovalVolumesTakePiecesOffWithoutTouchingTheirCells) {
  const int codes[] = {18, 21, 24};
  start({{0, {18, 0}}, {1, {21, 0}}, {2, {24, 0}}});
  std::vector<TriggerPiece*> pieces = {pieceAt<ItemLaser>(0), pieceAt<ItemPlusBall>(1), pieceAt<ItemXoay>(2)};
  // Set by hand so that an end of turn reaching this laser would clear its key, as it does for a
  // used piece; the last check depends on it.
  pieces[0]->active = true;  // a ball went through the laser this turn
  for (TriggerPiece* piece : pieces) {
    // Layer 17 is what makes the volume remove a piece; the box sits right on the piece and
    // overlaps it at the next step.
    qv::SceneObject& volume = h.engine().createObject("removal");
    volume.setLayer(17);
    volume.transform().setPosition(piece->transform().position());
    volume.addComponent<qv::BoxCollider>(qv::Vec2{0.5f, 0.5f}).setTrigger(true);
  }
  h.step(2);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_FALSE(pieces[i]->object().activeInHierarchy()) << codes[i];
    // Removal this way leaves the key at the piece's code, unlike the end of a turn, which sets it
    // to 0.
    EXPECT_EQ(key(static_cast<int>(i)), codes[i]);
  }
  EXPECT_EQ(BallControll::eventEndTurn.size(), 0u);
  BallControll::eventEndTurn.raise();  // the laser's end of turn no longer runs
  EXPECT_EQ(key(0), 18);
}

TEST_F(TriggerPieceTest, ExplosionsAndBeamsLeaveTriggerPiecesAlone) {
  start({{0, {18, 0}}, {1, {21, 0}}, {2, {24, 0}}});
  // The same kind of volume as in the removal test, differing in its layer, so the pieces must be
  // choosing by layer and not by contact.
  for (int layer : {13, 18}) {
    for (int stt : {0, 1, 2}) {
      qv::SceneObject& volume = h.engine().createObject("volume");
      volume.setLayer(layer);
      volume.transform().setPosition(pieceAt<TriggerPiece>(stt)->transform().position());
      volume.addComponent<qv::BoxCollider>(qv::Vec2{0.5f, 0.5f}).setTrigger(true);
    }
  }
  h.step(2);
  // pieceAt finds active pieces only, so a non-null result means the piece is still on the board.
  for (int stt : {0, 1, 2}) EXPECT_NE(pieceAt<TriggerPiece>(stt), nullptr) << stt;
}

TEST_F(TriggerPieceTest, TheRotatorsInsideSpinsCounterClockwiseOnGameTime) {
  start({{0, {24, 0}}});
  qv::SceneObject& inside = *pieceAt<ItemXoay>(0)->object().children().front();
  ASSERT_NE(inside.getComponent<InsideItemXoay>(), nullptr);
  const float before = inside.transform().localEulerAngles().z;
  h.step(6);  // 0.1 s: 80 degrees
  // Adding 360 before the fmod handles a turn past the full circle: from 350 to 70 gives 70 - 350
  // + 360 = 80.
  EXPECT_NEAR(std::fmod(inside.transform().localEulerAngles().z - before + 360.0f, 360.0f), 80.0f, 0.01f);
  // At time scale 0 the steps still run but game time stands still, so the angle must not change.
  h.engine().time().setTimeScale(0);
  const float paused = inside.transform().localEulerAngles().z;
  h.step(6);
  EXPECT_FLOAT_EQ(inside.transform().localEulerAngles().z, paused);
}

TEST_F(TriggerPieceTest, AWallFlickersWhenABallBouncesOffIt) {
  start({});
  for (const char* name : {"WallLeft", "WallRight", "WallTop"}) {
    WallControl& wall = h.component<WallControl>(name);
    EXPECT_NE(wall.anim->currentState(), "wallFlicker") << name;
  }
  qv::SceneObject& ball = *pools().ballPooler->GetPooledObject();
  // Starts close to the right wall and flies straight at it, so the left wall is never touched and
  // must keep its state.
  ball.transform().setPosition({3.5f, 0, 0});
  ball.setActive(true);
  ball.getComponent<qv::Rigidbody>()->setVelocity({14, 0});
  WallControl& right = h.component<WallControl>("WallRight");
  ASSERT_TRUE(h.stepUntil([&] { return right.anim->currentState() == "wallFlicker"; }, 30));
  EXPECT_NE(h.component<WallControl>("WallLeft").anim->currentState(), "wallFlicker");
}

TEST_F(TriggerPieceTest, ABlockReachingTheLowestRowWarnsEachTime) {
  start({{18, {1, 9}}});  // row 2
  Dangreous& strip = h.component<Dangreous>("WarningArea");
  ASSERT_FALSE(strip.showAnim->activeSelf());
  Item& block = *pieceAt<Item>(18);
  for (int round = 0; round < 2; ++round) {
    // Moves the block by hand instead of playing turns; the strip reacts to its arrival on the
    // lowest row.
    block.transform().setPosition({block.transform().position().x, -3.41f, 0});  // down to row 0
    h.step(2);
    EXPECT_TRUE(strip.showAnim->activeSelf()) << round;
    EXPECT_TRUE(ControlSound::instance->soundWarning->isPlaying()) << round;
    // Hidden again, back up a row, and the sound over.
    strip.showAnim->setActive(false);
    block.transform().setPosition({block.transform().position().x, -2.41f, 0});
    // The sound must be over before the next round, or its isPlaying check would pass on the sound
    // left from this one.
    h.stepUntil([] { return !ControlSound::instance->soundWarning->isPlaying(); }, 600);
    EXPECT_FALSE(strip.showAnim->activeSelf());
  }
}

}  // namespace
