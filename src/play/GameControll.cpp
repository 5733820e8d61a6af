#include "play/GameControll.h"

#include "game/BackStatus.h"
#include "game/DataString.h"
#include "game/Layout.h"
#include "game/PlayState.h"
#include "level/Progress.h"
#include "level/SavedGame.h"
#include "pieces/StageBanner.h"
#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiLabel.h"
#include "play/BoardMotion.h"
#include "play/ContinueAnswer.h"
#include "play/WinCredit.h"
#include "pools/ObjectPoolerManager.h"
#include "services/Analytics.h"
#include "services/MoreAppController.h"
#include "services/RemoteSettingsHandler.h"
#include "services/ReviewClickWindow.h"
#include "services/Zev_AdManager2.h"
#include "sound/ControlSound.h"

#include <string>

GameControll* GameControll::instane = nullptr;

namespace {

qv::ResetOnNewRun resetGameControll{[] { GameControll::instane = nullptr; }};

// Every start of play runs at time scale 1 with the pause panel hidden, whatever panel led to it.
void unpause(GameControll& game) {
  game.engine().time().setTimeScale(1);
  if (game.panelPause) game.panelPause->setActive(false);
}

}  // namespace

void GameControll::onCreated() {
  if (!instane) {
    instane = this;
    // The level being played tells the chain of every hit, scores every broken block and answers the
    // continues earned.
    blockHitToken_ = gameEvents.blockHit.subscribe([this](BlockHit& hit) { hit.chain = volleyChain(); });
    blockBrokenToken_ = gameEvents.blockBroken.subscribe([this](BlockBreak& broken) {
      broken.scored = true;
      broken.points = baseScore;
      CalculateScore();
    });
    continueToken_ =
        gameEvents.continueEarned.subscribe([this](ContinueClaim& claim) { answerContinue(*this, claim); });
  }
  ControlSound& sound = ControlSound::player();
  playState.sound ? sound.OnSound() : sound.OffSound();
  qv::Preferences& prefs = engine().prefs();
  if (!prefs.hasKey(DataString::levelUnlock)) prefs.setInt(DataString::levelUnlock, 1);
  if (!prefs.hasKey(Progress::starsKey(1))) prefs.setInt(Progress::starsKey(1), 0);
}

void GameControll::onDestroyed() {
  if (instane == this) {
    instane = nullptr;
    gameEvents.blockHit.unsubscribe(blockHitToken_);
    gameEvents.blockBroken.unsubscribe(blockBrokenToken_);
    gameEvents.continueEarned.unsubscribe(continueToken_);
  }
  engine().time().setTimeScale(1);  // whichever scene comes next, a pause never outlives its level
}

// ---- starts of play ----

void GameControll::onSceneStart() {
  beginAttempt();
  vectorUnit = {0, Yspace + 0.99f};
  levelState_.readBallCounts();
  if (qv::SceneObject* board = engine().find("ObjectPooling")) ObjectPooling = &board->transform();
  // The board outlives the scene: a move the last level's end left running may have carried it on.
  if (ObjectPooling) ObjectPooling->setPosition({0, 0, 0});

  if (levelPlaying == 0) {
    invoke(2.0f, [] {
      // Only over play with no panel open: a continue offer or an end panel is never hidden under it. The back
      // key closes the promotion panel only when it really opened.
      if (playState.gameBackStatus == gameBack::kPlaying && RemoteSettingsHandler::current().display_home_ads &&
          MoreAppController::ShowSmartMoreApp()) {
        playState.gameBackStatus = gameBack::kPromotion;
      }
    });
  }

  const qv::Preferences& prefs = engine().prefs();
  const int unlocked = Progress::unlockedLevel(prefs);
  const bool saved = prefs.getInt(DataString::playing) != 0;
  if (playState.mode.endless()) {
    endlessStart(true);
  } else if (levelPlaying == 0) {
    if (saved) {
      LoadGame();
    } else {
      levelPlaying = unlocked;
      newLevelStart();
    }
  } else if (levelPlaying == unlocked && saved && prefs.getInt(DataString::levelSave) >= levelPlaying) {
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
  beginAttempt();
  if (dangreous) {
    dangreous->setActive(false);
    if (dangreous->parent()) dangreous->parent()->setActive(true);
  }
  if (groupBallComeBack) groupBallComeBack->setActive(false);
  if (groupShootBall) groupShootBall->setActive(true);
  if (playState.mode.endless()) {
    endlessStart(false);  // a retry: a new run
  } else if (levelPlaying != 0) {
    newLevelStart();
  } else if (engine().prefs().getInt(DataString::playing) != 0) {
    LoadGame();
  } else {
    levelPlaying = Progress::unlockedLevel(engine().prefs());
    newLevelStart();
  }
  openPlay(false);
}

void GameControll::LoadGame() {
  const SavedGame saved = levelState_.readSaved();
  if (saved.verdict != SavedGame::Verdict::resume) {
    levelPlaying =
        saved.verdict == SavedGame::Verdict::playSaved ? saved.level : Progress::unlockedLevel(engine().prefs());
    newLevelStart();
    return;
  }
  playStartEffect();
  levelPlaying = saved.level;
  totalBall = saved.totalBall;
  playState.checkWatchedVideos = saved.continueUsed;
  setStageLabel();
  volley_.setLaunchPoint(saved.launch);
  score = saved.score;
  star = 0;
  volleysThisAttempt = 1;
  stopAllRoutines();
  levelState_.readSavedCells();
  layBoard();
}

void GameControll::beginAttempt() {
  unpause(*this);
  slAdvance = 0;
  ++attempts;
  playState.checkWatchedVideos = false;
  score_.setStarBarFill(0);
  shotBall = false;
  ControlSound::player().PlaySoundStart();
}

void GameControll::newLevelStart() {
  levelPlaying = levelState_.playableLevel(levelPlaying);
  playStartEffect();
  totalBall = levelState_.freshBallCount();
  setStageLabel();
  volley_.setLaunchPoint({0, layout::kLaunchLineY});
  star = 0;
  score = 0;
  volleysThisAttempt = 0;
  stopAllRoutines();
  levelState_.readLevelText();
  layBoard();
}

void GameControll::endlessStart(bool mayResume) {
  const float launchX = endless_.begin(mayResume);
  playStartEffect();
  setStageLabel();
  volley_.setLaunchPoint({launchX, layout::kLaunchLineY});
  star = 0;
  volleysThisAttempt = 0;
  stopAllRoutines();
  layBoard();
}

void GameControll::layBoard() {
  board_.placeSlots();
  board_.fillWindow();
  score_.setMaximum();
  score_.showStars();
  levelStarted = true;
}

void GameControll::playStartEffect() {
  if (!ObjectPoolerManager::Instance) return;
  if (qv::SceneObject* effect = ObjectPoolerManager::Instance->effectStartPooler->GetPooledObject()) {
    if (auto* banner = effect->getComponent<StageBanner>()) {
      playState.mode.endless() ? banner->showTitle(playState.mode.kind == PlayMode::Kind::daily ? "DAILY" : "ENDLESS")
                               : banner->show(levelPlaying);
    }
    effect->transform().setPosition({0, 0, 0});
    effect->setActive(true);
  }
}

void GameControll::openPlay(bool atSceneStart) {
  if (playState.mode.endless()) {
    endTurn = true;
    endless_.open();
    playState.winReported = false;
    return;
  }
  if (levelPlaying == 1 && tutorial) tutorial->setActive(true);
  qv::Preferences& prefs = engine().prefs();
  if (atSceneStart && levelPlaying >= 8 && Zev_AdManager2::IsInternetConnection() &&
      prefs.getInt(DataString::hasReviewed) != 1) {
    ReviewClickWindow::Open();
    prefs.setInt(DataString::hasReviewed, 1);
  }
  endTurn = true;
  prefs.setInt(DataString::playing, 1);
  SaveGame();
  playState.winReported = false;  // a new attempt at the level
  Analytics::logEvent("game_play");
  Analytics::logEventLevel("game_play_level", levelPlaying);
}

void GameControll::setStageLabel() {
  if (txtStage)
    txtStage->setText(playState.mode.endless() ? endless_.turnLabel() : "Stage - " + std::to_string(levelPlaying));
}

// ---- the pause and quitting, the two places outside the turn cycle that credit a cleared level ----

void GameControll::creditClearedLevel() {
  // An endless board that is cleared just goes on: there is no level to credit.
  if (playState.mode.endless() || !levelStarted || !board_.cleared()) return;
  levelState_.creditWin();
  if (instane) recordStarsAndReport(*instane);
}

void GameControll::ButtonPause() {
  ControlSound::player().PlaySoundButton();
  playState.gameBackStatus = gameBack::kPaused;
  creditClearedLevel();
  if (panelPause) panelPause->setActive(true);
  engine().time().setTimeScale(0);
}

void GameControll::onApplicationQuit() { creditClearedLevel(); }

// ---- the fixed names, each one call into its part ----

void GameControll::LoadDataMap() { levelState_.readLevelText(); }
void GameControll::LoadDataMapPlaying() { levelState_.readSavedCells(); }
void GameControll::GetDataKeys() { levelState_.readKeys(); }
void GameControll::GetDataValues() { levelState_.readValues(); }
void GameControll::CheckKeys() { levelState_.lookForBlocks(); }
void GameControll::levelWon() { levelState_.creditWin(); }
void GameControll::SaveGame() { playState.mode.endless() ? endless_.save() : levelState_.save(); }

void GameControll::GetPositionSpawnItem() { board_.placeSlots(); }
void GameControll::SpawnItemFirst() { board_.fillWindow(); }
int GameControll::spawnNextRow() { return board_.bringInTopRow(); }
bool GameControll::levelCleared() { return board_.cleared(); }

void GameControll::CalculateScore() { score_.creditBlock(); }
void GameControll::CalculateMaxScore() { score_.setMaximum(); }
void GameControll::SetStar() { score_.showStars(); }
std::int32_t GameControll::starThreshold(int stars) const { return score_.threshold(stars); }
int GameControll::volleyChain() const { return score_.chain(); }
qv::Routine GameControll::RunLineStar() { return score_.easeStarBar(); }

void GameControll::PointerDown() { aiming_.pressBoard(); }
void GameControll::PointerDrag() { aiming_.dragBoard(); }
void GameControll::PointerUp() { aiming_.releaseBoard(); }
void GameControll::PointerExit() { aiming_.leaveBoard(); }
void GameControll::OnPointerDown() { aiming_.pressSlider(); }
void GameControll::ShootBallBySlider() { aiming_.moveSlider(); }
void GameControll::OnPointerUp() { aiming_.releaseSlider(); }
void GameControll::cancelSliderAim() { aiming_.cancelSlider(); }

qv::Routine GameControll::ShootBall() { return volley_.launchBalls(); }
qv::Routine GameControll::Duplicated(float time) { return volley_.watchForSpeedUp(time); }
qv::Routine GameControll::DuplicatedReally(float time) { return volley_.doubleSpeed(time); }
qv::Routine GameControll::Duplicated2(float time) { return volley_.doubleSpeedAgain(time); }
void GameControll::SetPosBallFirst(qv::Vec2 pos) { volley_.setGatheringPoint(pos); }
void GameControll::SetTextBall() { volley_.showHomeCount(); }
void GameControll::ButtonBallComeBack() { volley_.recall(); }

void GameControll::EndTurn() { turn_.end(); }
qv::Routine GameControll::EndTurnWait() { return turn_.decide(); }
qv::Routine GameControll::AdvanceBoard() { return turn_.advance(); }
void GameControll::FinishAds() { turn_.continueAfterVideo(); }
qv::Routine GameControll::ObjectMoveUp() { return turn_.lift(); }
void GameControll::SkipAds() { turn_.declineContinue(); }
