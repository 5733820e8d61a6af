#include "play/GameControll.h"

#include "game/CellCode.h"
#include "level/LevelText.h"
#include "level/Progress.h"
#include "pieces/Item.h"
#include "pieces/ItemLaser.h"
#include "pieces/ItemPlusBall.h"
#include "pieces/ItemXoay.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/BallControll.h"
#include "play/BoardMotion.h"
#include "pools/ObjectPoolerManager.h"
#include "screens/BackDeviceGame.h"
#include "screens/CheckGameEndFail.h"
#include "screens/ControlEndgame.h"
#include "screens/SettingPause.h"
#include "services/Analytics.h"
#include "services/MoreAppController.h"
#include "services/RemoteSettingsHandler.h"
#include "services/ReviewClickWindow.h"
#include "services/Zev_AdManager2.h"
#include "sound/ControlSound.h"

#include <algorithm>
#include <limits>

GameControll* GameControll::instane = nullptr;
std::int32_t GameControll::totalBall = 0;
std::int32_t GameControll::levelPlaying = 0;
std::vector<std::int32_t> GameControll::startBalls;
GameControll::CellList GameControll::keysDim = std::make_shared<std::vector<std::int32_t>>();
GameControll::CellList GameControll::valuesDim = std::make_shared<std::vector<std::int32_t>>();
qv::Event GameControll::eventBallComeBack;
qv::Event GameControll::eventX2;
std::uint32_t GameControll::attempts = 0;

namespace {

qv::ResetOnNewRun resetGameControll{[] {
  GameControll::instane = nullptr;
  GameControll::totalBall = 0;
  GameControll::levelPlaying = 0;
  GameControll::startBalls.clear();
  GameControll::keysDim = std::make_shared<std::vector<std::int32_t>>();
  GameControll::valuesDim = std::make_shared<std::vector<std::int32_t>>();
  GameControll::eventBallComeBack.clear();
  GameControll::eventX2.clear();
  GameControll::attempts = 0;
}};

constexpr float kLaunchLineY = -5.445f;
constexpr int kStatusPlaying = 0;
constexpr int kStatusPromotion = 1;

std::string levelTextName(int level) { return "mapdata" + std::to_string(level); }

// Every start of play runs at time scale 1 with the pause panel hidden, whatever panel led to it.
void unpause(GameControll& game) {
  game.engine().time().setTimeScale(1);
  if (game.panelPause) game.panelPause->setActive(false);
}

// The pool a cell code takes its piece from; nullptr for codes that place nothing.
ObjectPooler* poolFor(std::int32_t code) {
  ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
  if (!pools) return nullptr;
  switch (code) {
    case cellcode::kSquare:
    case cellcode::kDoubled: return pools->squarePooler;
    case cellcode::kTriangleBottomLeft: return pools->triangleBottomLeftPooler;
    case cellcode::kTriangleBottomRight: return pools->triagleBottomRightPooler;
    case cellcode::kTriangleTopRight: return pools->triagleTopRightPooler;
    case cellcode::kTriangleTopLeft: return pools->triagleTopLeftPooler;
    case cellcode::kRowBomb: return pools->squareHorizontalBomPooler;
    case cellcode::kColumnBomb: return pools->squareVerticalBomPooler;
    case cellcode::kCrossBomb: return pools->squareCrossBomPooler;
    case cellcode::kAreaBomb: return pools->squareSquareBomPooler;
    case cellcode::kRowLaser: return pools->laserHorizontalPooler;
    case cellcode::kColumnLaser: return pools->laserVerticalPooler;
    case cellcode::kCrossLaser: return pools->laserCrossPooler;
    case cellcode::kExtraBall: return pools->plusBallPooler;
    case cellcode::kRotator: return pools->xoayPooler;
    default: return nullptr;
  }
}

}  // namespace

GameControll::GameControll()
    : valueData(2),
      keys(std::make_shared<std::vector<std::int32_t>>()),
      values(std::make_shared<std::vector<std::int32_t>>()) {}

void GameControll::onCreated() {
  if (!instane) instane = this;
  ControlSound& sound = ControlSound::player();
  SettingPause::sound ? sound.OnSound() : sound.OffSound();
  qv::Preferences& prefs = engine().prefs();
  if (!prefs.hasKey("b")) prefs.setInt("b", 1);
  if (!prefs.hasKey("1")) prefs.setInt("1", 0);
}

void GameControll::onDestroyed() {
  if (instane == this) instane = nullptr;
  engine().time().setTimeScale(1);  // whichever scene comes next, a pause never outlives its level
}

void GameControll::onSceneStart() {
  unpause(*this);
  slAdvance = 0;
  ++attempts;
  CheckGameEndFail::checkWatchedVideos = false;
  setStarBarFill(0);
  shotBall = false;
  vectorUnit = {0, Yspace + 0.99f};

  ballStarting_ = engine().assets().load("ball_starting").value_or("");
  startBalls.clear();
  for (const auto& count : qv::parseBallCounts(ballStarting_)) startBalls.push_back(count.value_or(0));

  if (qv::SceneObject* board = engine().find("ObjectPooling")) ObjectPooling = &board->transform();
  // The board outlives the scene: a move the last level's end left running may have carried it on.
  if (ObjectPooling) ObjectPooling->setPosition({0, 0, 0});
  ControlSound::player().PlaySoundStart();

  if (levelPlaying == 0) {
    invoke(2.0f, [] {
      // Only over play with no panel open: a continue offer or an end panel is never hidden under it. The back
      // key closes the promotion panel only when it really opened.
      if (BackDeviceGame::status == kStatusPlaying && RemoteSettingsHandler::current().display_home_ads &&
          MoreAppController::ShowSmartMoreApp()) {
        BackDeviceGame::status = kStatusPromotion;
      }
    });
  }

  const qv::Preferences& prefs = engine().prefs();
  const int unlocked = Progress::UnlockedLevel(prefs);
  const bool saved = prefs.getInt("j") != 0;
  if (levelPlaying == 0) {
    if (saved) {
      LoadGame();
    } else {
      levelPlaying = unlocked;
      newLevelStart();
    }
  } else if (levelPlaying == unlocked && saved && prefs.getInt("o") >= levelPlaying) {
    LoadGame();
  } else {
    newLevelStart();
  }
  openPlay(true);
}

void GameControll::StartPlay() {
  // A retry or the next level starts on a still board, at its start: the end panel's buttons put it there a
  // frame before this start, and a move still running would have carried it on meanwhile.
  if (boardMotion) boardMotion->stop();
  if (ObjectPooling) ObjectPooling->setPosition({0, 0, 0});
  unpause(*this);
  slAdvance = 0;
  ++attempts;
  CheckGameEndFail::checkWatchedVideos = false;
  setStarBarFill(0);
  shotBall = false;
  ControlSound::player().PlaySoundStart();
  if (dangreous) {
    dangreous->setActive(false);
    if (dangreous->parent()) dangreous->parent()->setActive(true);
  }
  if (groupBallComeBack) groupBallComeBack->setActive(false);
  if (groupShootBall) groupShootBall->setActive(true);
  if (levelPlaying != 0) {
    newLevelStart();
  } else if (engine().prefs().getInt("j") != 0) {
    LoadGame();
  } else {
    levelPlaying = Progress::UnlockedLevel(engine().prefs());
    newLevelStart();
  }
  openPlay(false);
}

int GameControll::playableLevel(int level) const {
  // No level past the last ball count can be played: a level beyond it (a damaged store, a progress
  // transfer) comes down in one step, so the search below never walks more than the shipped levels.
  const int lastCounted = static_cast<int>(startBalls.size());
  if (level > lastCounted) {
    qv::log("level ", level, " cannot be played: the ball counts end at level ", lastCounted);
    level = lastCounted;
  }
  for (int candidate = level; candidate >= 1; --candidate) {
    const auto text = engine().assets().load(levelTextName(candidate));
    const auto reason = qv::unplayableReason(candidate, text ? std::optional<std::string_view>(*text) : std::nullopt,
                                             std::optional<std::string_view>(ballStarting_));
    if (!reason) return candidate;
    qv::log("level ", candidate, " cannot be played: ", *reason);
  }
  return 0;
}

void GameControll::newLevelStart() {
  levelPlaying = playableLevel(levelPlaying);
  playStartEffect();
  // The remote bonus comes with a fresh start only: a resumed game's saved count already holds it.
  // A huge bonus must not wrap the ball count round to a negative volley.
  const std::int64_t starting = levelPlaying >= 1 ? startBalls[static_cast<std::size_t>(levelPlaying - 1)] : 0;
  totalBall = static_cast<std::int32_t>(std::clamp<std::int64_t>(starting + RemoteSettingsHandler::current().ball_bonus,
                                                                 0, std::numeric_limits<std::int32_t>::max()));
  setStageLabel();
  setLaunchPoint({0, kLaunchLineY});
  star = 0;
  score = 0;
  stopAllRoutines();
  LoadDataMap();
  GetPositionSpawnItem();
  SpawnItemFirst();
  CalculateMaxScore();
  SetStar();
  levelStarted = true;
}

void GameControll::playStartEffect() {
  if (!ObjectPoolerManager::Instance) return;
  if (qv::SceneObject* effect = ObjectPoolerManager::Instance->effectStartPooler->GetPooledObject()) {
    effect->transform().setPosition({0, 0, 0});
    effect->setActive(true);
  }
}

void GameControll::setLaunchPoint(qv::Vec2 at) {
  posBallFirst = at;
  BallControll::posEnd = at;
  if (ballImageStart) {
    ballImageStart->transform().setPosition({at.x, at.y, 0});
    ballImageStart->setActive(true);
  }
  showLaunchCount();
  if (ballImageEnd) ballImageEnd->setActive(false);
}

void GameControll::openPlay(bool atSceneStart) {
  if (levelPlaying == 1 && tutorial) tutorial->setActive(true);
  qv::Preferences& prefs = engine().prefs();
  if (atSceneStart && levelPlaying >= 8 && Zev_AdManager2::IsInternetConnection() &&
      prefs.getInt("hasreviewedd") != 1) {
    ReviewClickWindow::Open();
    prefs.setInt("hasreviewedd", 1);
  }
  endTurn = true;
  prefs.setInt("j", 1);
  SaveGame();
  ControlEndgame::winReported = false;  // a new attempt at the level
  Analytics::LogEvent("game_play");
  Analytics::LogEventLevel("game_play_level", levelPlaying);
}

void GameControll::setStarBarFill(float fill) {
  if (imgRunStar) imgRunStar->setFillAmount(fill);
}

void GameControll::setStageLabel() {
  if (txtStage) txtStage->setText("Stage - " + std::to_string(levelPlaying));
}

void GameControll::showLaunchCount() {
  if (!txtSllBallStart) return;
  txtSllBallStart->setText("x" + std::to_string(totalBall));
  txtSllBallStart->object().setActive(true);
}

// ---- level data ----

void GameControll::LoadDataMap() {
  const std::string text = engine().assets().load(levelTextName(levelPlaying)).value_or("");
  const auto parts = qv::splitLevelText(text);
  valueData.assign(std::max<std::size_t>(parts.size(), 2), std::string());
  for (std::size_t i = 0; i < parts.size(); ++i) valueData[i] = std::string(parts[i]);
  GetDataKeys();
  GetDataValues();
}

void GameControll::LoadDataMapPlaying() {
  const qv::Preferences& prefs = engine().prefs();
  valueData.assign(2, std::string());
  valueData[0] = prefs.getString("h");
  valueData[1] = prefs.getString("i");
  GetDataKeys();
  GetDataValues();
}

void GameControll::GetDataKeys() {
  *keys = qv::parseCellLine(valueData[0]);
  totalBricks = qv::totalBricksOf(*keys);
  keysDim = keys;
}

void GameControll::GetDataValues() {
  *values = qv::parseCellLine(valueData.size() > 1 ? valueData[1] : std::string());
  valuesDim = values;
}

void GameControll::GetPositionSpawnItem() {
  posSpawnItem.clear();
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      // Single precision, in this order, so slot positions match the board's own arithmetic.
      const float x = Xstart + (Xspace + 1.0f) * static_cast<float>(-c);
      const float y = Ystart + (Yspace + 1.0f) * static_cast<float>(r);
      posSpawnItem.push_back({x, y});
    }
  }
}

void GameControll::CheckKeys() { checkKey = std::any_of(keysDim->begin(), keysDim->end(), qv::isBlockCode); }

bool GameControll::levelCleared() {
  constexpr std::uint32_t kBlockLayerMask = 1024;
  hits.clear();
  if (auto* physics = engine().system<qv::PhysicsWorld>(); physics && boxCheckAll) {
    const qv::Vec3 centre = transform().position();
    physics->boxcast({centre.x, centre.y}, boxCheckAll->size(), 0, {0, 0}, 0, kBlockLayerMask, hits);
  }
  if (!hits.empty()) return false;
  CheckKeys();
  return !checkKey;
}

void GameControll::levelWon() {
  qv::Preferences& prefs = engine().prefs();
  if (levelPlaying >= Progress::UnlockedLevel(prefs)) prefs.setInt("b", levelPlaying + 1);
  prefs.setInt("j", 0);
}

// ---- board population ----

void GameControll::SpawnItemFirst() {
  const int n = std::min<int>(static_cast<int>(keys->size()), 81);
  loaded = n;
  for (int i = 0; i < n; ++i) placeCell(i, i);
}

int GameControll::spawnNextRow() {
  // Only a row that belongs in the top window row comes in; rows a continue lifted out are still on the board.
  if (loaded >= 9 * (slAdvance + 9)) return 0;
  const int count = std::clamp(static_cast<int>(keys->size()) - loaded, 0, 9);
  for (int k = 0; k < count; ++k) placeCell(loaded + k, 72 + k);
  loaded += count;
  return count;
}

void GameControll::placeCell(int listIndex, int slot) {
  const std::int32_t code = (*keys)[static_cast<std::size_t>(listIndex)];
  ObjectPooler* pool = poolFor(code);
  if (!pool) return;
  qv::SceneObject* piece = pool->GetPooledObject();
  const qv::Vec2 at = posSpawnItem[static_cast<std::size_t>(slot)];
  piece->transform().setPosition({at.x, at.y, 0});
  if (Item* item = piece->getComponent<Item>()) {
    const auto index = static_cast<std::size_t>(listIndex);
    const std::int64_t value = index < values->size() ? (*values)[index] : 0;
    item->value = static_cast<std::int32_t>(std::clamp<std::int64_t>(code == 2 ? value * 2 : value,
                                                                     std::numeric_limits<std::int32_t>::min(),
                                                                     std::numeric_limits<std::int32_t>::max()));
    item->stt = listIndex;
  } else if (auto* laser = piece->getComponent<ItemLaser>()) {
    laser->stt = listIndex;
  } else if (auto* plusBall = piece->getComponent<ItemPlusBall>()) {
    plusBall->stt = listIndex;
  } else if (auto* xoay = piece->getComponent<ItemXoay>()) {
    xoay->stt = listIndex;
  }
  piece->setActive(true);
}
