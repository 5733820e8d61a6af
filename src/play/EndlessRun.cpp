#include "play/EndlessRun.h"

#include "game/Boards.h"
#include "game/DataString.h"
#include "game/Layout.h"
#include "game/PlayState.h"
#include "level/EndlessRecords.h"
#include "level/EndlessRows.h"
#include "level/EndlessSave.h"
#include "level/SavedLine.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/NullServices.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/Board.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "services/Analytics.h"

namespace {

constexpr int kRowLength = layout::kColumns;
using layout::kWindowCells;
// A run starts with one ball; the rows' extra balls do the rest.
constexpr int kStartBalls = 1;
// Cells the lists hold before they grow: a run this long reallocates them never, a longer one once a while.
constexpr std::size_t kReservedCells = static_cast<std::size_t>(kRowLength) * 2048;

// The seed after `seed`: each fresh run moves the next one on (splitmix64).
std::uint64_t seedAfter(std::uint64_t seed) {
  std::uint64_t z = seed + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

bool daily() { return playState.mode.kind == PlayMode::Kind::daily; }

}  // namespace

const char* EndlessRun::slot() const { return daily() ? DataString::dailyRunPrefix : DataString::endlessRunPrefix; }

float EndlessRun::begin(bool mayResume) {
  if (live_) recordBests();  // a retry leaves this run behind: what it reached still counts
  GameControll& g = game_;
  g.keys->clear();
  g.values->clear();
  g.keys->reserve(kReservedCells);
  g.values->reserve(kReservedCells);
  float launchX = 0;
  if (!mayResume || !resumeSaved(launchX)) beginFresh();
  GameControll::keysDim = g.keys;
  GameControll::valuesDim = g.values;
  live_ = true;
  ended_ = false;
  bestBefore_ = best();
  // No stars in a run: its figure is the turn, and the best it has to beat stands where the star bar did.
  if (g.imgRunStar && g.imgRunStar->object().parent()) g.imgRunStar->object().parent()->setActive(false);
  if (qv::SceneObject* runBest = g.engine().findIncludingInactive("txtRunBest")) {
    runBest->setActive(true);
    bestLabel_ = runBest->getComponent<qv::UiLabel>();
  }
  showBest();
  sayRetryStartsARun();
  return launchX;
}

bool EndlessRun::resumeSaved(float& launchX) {
  GameControll& g = game_;
  auto saved = EndlessSave::read(g.engine().prefs(), slot(), layout::kWallX);
  if (!saved) return false;
  if (daily() && (saved->day != playState.mode.day || saved->seed != qv::dailySeed(playState.mode.day))) return false;
  if (saved->codes.size() < static_cast<std::size_t>(kWindowCells)) return false;
  seed_ = saved->seed;
  // A retry after the resumed run meets another board, even when the resumed run had the next seed.
  if (playState.mode.nextSeed == seed_) playState.mode.nextSeed = seedAfter(seed_);
  turn_ = saved->turn;
  rows_ = saved->rows;
  GameControll::totalBall = saved->balls;
  g.score = saved->score;
  playState.checkWatchedVideos = saved->continueUsed;
  g.keys->assign(saved->codes.begin(), saved->codes.end());
  g.values->assign(saved->values.begin(), saved->values.end());
  launchX = saved->launchX;
  return true;
}

void EndlessRun::beginFresh() {
  GameControll& g = game_;
  if (daily()) {
    seed_ = qv::dailySeed(playState.mode.day);
  } else {
    seed_ = playState.mode.nextSeed;
    playState.mode.nextSeed = seedAfter(playState.mode.nextSeed);
  }
  turn_ = 1;
  rows_ = 0;
  // The run's first row stands at the top of an empty window.
  g.keys->assign(kWindowCells - kRowLength, 0);
  g.values->assign(kWindowCells - kRowLength, 0);
  appendRow();
  GameControll::totalBall = kStartBalls;
  g.score = 0;
}

void EndlessRun::appendRow() {
  const qv::EndlessRow row = qv::endlessRow(seed_, ++rows_);
  game_.keys->insert(game_.keys->end(), row.codes.begin(), row.codes.end());
  game_.values->insert(game_.values->end(), row.values.begin(), row.values.end());
}

void EndlessRun::open() {
  qv::Preferences& prefs = game_.engine().prefs();
  EndlessSave::setResumable(prefs, slot(), true);
  save();
  if (daily()) {
    Analytics::logEventText("daily_start", "day", playState.mode.day);
  } else {
    Analytics::logEventText("endless_start", "seed", std::to_string(seed_));
  }
}

void EndlessRun::nextTurn() {
  if (!live_) return;  // the advance that carried a block onto the line is no turn survived
  GameControll& g = game_;
  ++turn_;
  // A row comes in when the top window row is free for one; the rows a continue lifted come down first.
  const auto loaded = static_cast<std::size_t>(g.loaded);
  if (g.keys->size() < loaded + kRowLength && Board::topRowFree(g.loaded, g.slAdvance)) appendRow();
  if (g.txtStage) g.txtStage->setText(turnLabel());
  // The new row's extra ball joins the next volley; its ball is made now rather than mid-volley.
  if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance; pools && pools->ballPooler)
    pools->ballPooler->reserve(GameControll::totalBall + 1);
}

void EndlessRun::save() {
  GameControll& g = game_;
  EndlessSave run;
  run.seed = seed_;
  run.day = daily() ? playState.mode.day : std::string();
  run.turn = turn_;
  run.rows = rows_;
  run.balls = GameControll::totalBall;
  run.score = g.score;
  run.launchX = g.posBallFirst.x;
  run.continueUsed = playState.checkWatchedVideos;
  const std::vector<std::int32_t>& codes = *GameControll::keysDim;
  g.strKey = savedLine(codes, codes.size(), g.slAdvance);
  g.strValue = savedLine(*GameControll::valuesDim, codes.size(), g.slAdvance);
  run.write(g.engine().prefs(), slot(), g.strKey, g.strValue);
}

void EndlessRun::reachedDangerLine() {
  if (!live_) return;
  live_ = false;
  recordBests();
  EndlessSave::setResumable(game_.engine().prefs(), slot(), false);
  // The best goes to its board at once while signed in; the leaderboard button posts it again later.
  qv::Leaderboard& leaderboard = qv::service<qv::Leaderboard>(game_.engine());
  if (leaderboard.isSignedIn())
    leaderboard.reportScore(daily() ? boards::daily(playState.mode.day) : std::string(boards::kEndless), best(),
                            nullptr);
}

void EndlessRun::continued() {
  live_ = true;
  EndlessSave::setResumable(game_.engine().prefs(), slot(), true);
}

void EndlessRun::reportEnd() {
  if (ended_) return;
  ended_ = true;
  Analytics::logEventText(daily() ? "daily_end" : "endless_end", "turns", std::to_string(turn_));
}

void EndlessRun::sayRetryStartsARun() {
  const auto say = [this](const char* name, const char* words) {
    if (qv::SceneObject* found = game_.engine().findIncludingInactive(name))
      if (auto* label = found->getComponent<qv::UiLabel>()) label->setText(words);
  };
  say("panelBackToRetryQuestion", "Start a new run?");
  say("panelBackToRetryDetail", "This run's turns still count toward the best");
}

void EndlessRun::showBest() {
  if (bestLabel_) bestLabel_->setText((daily() ? "TODAY'S BEST " : "BEST ") + std::to_string(best()));
}

void EndlessRun::recordBests() {
  qv::Preferences& prefs = game_.engine().prefs();
  if (daily()) {
    EndlessRecords::recordDaily(prefs, playState.mode.day, turn_);
  } else {
    EndlessRecords::recordRun(prefs, turn_, game_.score);
  }
  showBest();
}

int EndlessRun::best() const {
  const qv::Preferences& prefs = game_.engine().prefs();
  return daily() ? EndlessRecords::dailyBest(prefs, playState.mode.day) : EndlessRecords::bestTurns(prefs);
}

std::string EndlessRun::turnLabel() const { return "Turn " + std::to_string(turn_); }
