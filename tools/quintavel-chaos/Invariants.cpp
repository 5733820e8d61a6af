#include "Invariants.h"

#include "game/BackStatus.h"
#include "game/DataString.h"
#include "game/Layout.h"
#include "game/PlayState.h"
#include "level/EndlessSave.h"
#include "level/LevelText.h"
#include "level/Progress.h"
#include "level/SavedLine.h"
#include "level/ShippedLevels.h"
#include "pieces/Item.h"
#include "pieces/ItemLaser.h"
#include "pieces/ItemPlusBall.h"
#include "pieces/ItemXoay.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiSystem.h"
#include "play/BallControll.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "screens/BackDeviceGame.h"
#include "screens/BackToMenu.h"
#include "screens/BackToRetry.h"
#include "screens/ControlContinue.h"
#include "screens/ControlEndgame.h"
#include "screens/HowtoPlay.h"
#include "screens/NewPieceCard.h"
#include "screens/SettingPause.h"
#include "services/MoreAppController.h"
#include "services/ReviewClickWindow.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace chaos {
namespace {

constexpr float kTolerance = 1e-3f;
constexpr int kWindowRows = 9;
constexpr std::size_t kWindowCells = 9 * kWindowRows;

// One shown piece of the board: its object, list index and number (0 for pieces without one).
struct Piece {
  const qv::SceneObject* object = nullptr;
  int stt = 0;
  int value = 0;
  bool block = false;
  qv::Vec2 at;
};

template <class Visit>
void forEachPiece(Visit visit) {
  const ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
  if (!pools) return;
  for (const qv::SceneObject* pool : pools->object().children()) {
    for (const qv::SceneObject* object : pool->children()) {
      if (!object->activeInHierarchy()) continue;
      Piece piece{object, 0, 0, false, object->transform().position().xy()};
      if (const auto* item = object->getComponent<Item>()) {
        piece = {object, item->stt, item->value, true, piece.at};
      } else if (const auto* laser = object->getComponent<ItemLaser>()) {
        piece.stt = laser->stt;
      } else if (const auto* plus = object->getComponent<ItemPlusBall>()) {
        piece.stt = plus->stt;
      } else if (const auto* xoay = object->getComponent<ItemXoay>()) {
        piece.stt = xoay->stt;
      } else {
        break;  // a pool of balls or effects
      }
      visit(piece);
    }
  }
}

// Whether any part of the piece is drawn: the board hides the pieces a continue lifts out of its window.
bool drawn(const qv::SceneObject& piece) {
  static std::vector<qv::Renderer*> renderers;
  renderers.clear();
  piece.getComponentsInChildren(renderers);
  return std::any_of(renderers.begin(), renderers.end(), [](const qv::Renderer* r) { return r->enabled(); });
}

// The balls in play: those still in flight, and those a recall sends gliding home (their colliders off).
struct BallsInPlay {
  int flying = 0;
  int gliding = 0;
};

BallsInPlay ballsInPlay() {
  BallsInPlay balls;
  const ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
  if (!pools || !pools->ballPooler) return balls;
  for (const qv::SceneObject* object : pools->ballPooler->PooledObjects) {
    const auto* ball = object->activeInHierarchy() ? object->getComponent<BallControll>() : nullptr;
    if (ball) ++(ball->end ? balls.gliding : balls.flying);
  }
  return balls;
}

bool near(qv::Vec2 a, qv::Vec2 b) { return std::abs(a.x - b.x) < kTolerance && std::abs(a.y - b.y) < kTolerance; }

int thousandths(float v) { return static_cast<int>(std::lround(static_cast<double>(v) * 1000.0)); }

std::string text(qv::Vec2 v) {
  std::ostringstream out;
  out << '(' << v.x << ", " << v.y << ')';
  return out.str();
}

int cellOf(const GameControll& game, int stt) {
  const auto& keys = *game.keys;
  return stt >= 0 && static_cast<std::size_t>(stt) < keys.size() ? keys[static_cast<std::size_t>(stt)] : -1;
}

// The board as the player sees it: each piece's window column and row, its cell code and its number.
BoardPicture shownBoard(const GameControll& game) {
  BoardPicture picture{GameControll::levelPlaying, GameControll::totalBall, thousandths(game.posBallFirst.x), {}};
  forEachPiece([&](const Piece& p) {
    const int column = static_cast<int>(std::lround((game.Xstart - p.at.x) / (game.Xspace + 1)));
    const int row = static_cast<int>(std::lround((p.at.y - game.Ystart) / (game.Yspace + 1)));
    // The window's rows: a save keeps neither the rows a continue lifted out nor those that left at the bottom.
    if (row >= 0 && row < kWindowRows) picture.pieces.push_back({column, row, cellOf(game, p.stt), p.value});
  });
  std::sort(picture.pieces.begin(), picture.pieces.end());
  return picture;
}

// The pieces a restart places from saved cell lines: the window's 81 cells; the rest come in with the advances.
void addWindowPieces(const std::vector<std::int32_t>& codes, const std::vector<std::int32_t>& values,
                     BoardPicture& picture) {
  for (std::size_t i = 0; i < std::min<std::size_t>(codes.size(), kWindowCells); ++i) {
    const int code = codes[i];
    if (!qv::placesPiece(code)) continue;
    const int value = i < values.size() ? values[i] : 0;
    // A level text's double block shows twice its number until it is first hit.
    const int shown = !qv::isBlockCode(code) ? 0 : code == 2 ? 2 * value : value;
    picture.pieces.push_back({static_cast<int>(i % 9), static_cast<int>(i / 9), code, shown});
  }
  std::sort(picture.pieces.begin(), picture.pieces.end());
}

// The board the saved game describes, as a restart would show it.
std::optional<BoardPicture> savedBoard(const qv::Preferences& prefs, std::string& problem) {
  const auto codes = parseSavedLine(prefs.getString(DataString::key), problem);
  const auto values = parseSavedLine(prefs.getString(DataString::value), problem);
  if (!codes || !values) return std::nullopt;
  BoardPicture picture{prefs.getInt(DataString::levelPlaying),
                       prefs.getInt(DataString::totalBallPlaying),
                       thousandths(prefs.getFloat(DataString::posXFirstBall)),
                       {}};
  addWindowPieces(*codes, *values, picture);
  return picture;
}

// The board an endless run's save describes, as its resume would show it; the level is the one shown, which
// a run leaves as it was.
std::optional<BoardPicture> savedRunBoard(const qv::Preferences& prefs, std::string_view slot) {
  const auto run = EndlessSave::read(prefs, slot, layout::kWallX);
  if (!run) return std::nullopt;
  BoardPicture picture{GameControll::levelPlaying, run->balls, thousandths(run->launchX), {}};
  addWindowPieces(run->codes, run->values, picture);
  return picture;
}

// The saved board less the special pieces it keeps that the board no longer shows: a special piece that
// left through the bottom keeps its cell, so a continue lift brings its cell, not the piece, back.
BoardPicture withoutGoneSpecials(BoardPicture saved, const BoardPicture& shown) {
  std::erase_if(saved.pieces, [&shown](const ShownPiece& p) {
    return !qv::isBlockCode(p.code) && !std::binary_search(shown.pieces.begin(), shown.pieces.end(), p);
  });
  return saved;
}

const qv::SceneObject* panelOf(const qv::Component* component) {
  for (const qv::SceneObject* o = component ? &component->object() : nullptr; o; o = o->parent()) {
    if (o->getComponent<qv::Panel>()) return o;
  }
  return nullptr;
}

// The panel the back key acts on for `status`; nullptr for "none" (playing) and for statuses without one.
const qv::SceneObject* backKeyTarget(const BackDeviceGame& back, int status) {
  switch (status) {
    case 1: return MoreAppController::instance ? MoreAppController::instance->SmartMoreApp : nullptr;
    case 2: return panelOf(back.settingPause);
    case 3: return panelOf(back.controlEndgame);
    case 4: return panelOf(back.controlContinue);
    case 5: return panelOf(back.backToRetry);
    case 6: return panelOf(back.backToMenu);
    case 7: return panelOf(back.howToPlay);
    case 8: return back.newPieceCard ? back.newPieceCard->panel : nullptr;
    default: return nullptr;
  }
}

std::string savedGameLines(const qv::Preferences& prefs) {
  std::string out;
  for (const char* key : {DataString::key, DataString::value, DataString::levelPlaying, DataString::totalBallPlaying,
                          DataString::posXFirstBall, DataString::playing}) {
    out += prefs.getString(key);
    out += std::to_string(prefs.getInt(key));
    out += std::to_string(prefs.getFloat(key));
    out += '|';
  }
  return out;
}

}  // namespace

std::optional<std::string> Invariants::afterFrame(qv::Engine& engine) {
  GameControll* game = GameControll::instane;
  if (game && !game->keys) game = nullptr;
  trackClearing(game);
  std::optional<std::string> broken = checkProgress(engine);
  if (!broken && game) broken = checkBoard(*game);
  if (!broken && game) broken = checkBalls(*game);
  if (!broken && game) broken = checkBoundary(engine, *game);
  if (!broken) broken = checkPanels(engine, game);
  lastEndTurn_ = !game || game->endTurn;
  lastAttempt_ = GameControll::attempts;
  ++carry_.frame;
  carry_.seconds += engine.time().unscaledDeltaTime();
  return broken;
}

std::optional<std::string> Invariants::afterQuit(qv::Engine& engine) {
  GameControll* game = GameControll::instane;
  trackClearing(game && game->keys ? game : nullptr);
  if (auto broken = checkProgress(engine)) return broken;
  if (!carry_.saved || engine.prefs().getInt(DataString::playing) != 0) return std::nullopt;
  // Only a win may drop the saved game.
  const int level = carry_.saved->level;
  carry_.saved.reset();
  if (cleared_.count(level)) return std::nullopt;
  return "saved game: the quit dropped the saved game of level " + std::to_string(level) + ", which was not cleared";
}

void Invariants::trackClearing(const GameControll* game) {
  if (!game) return;
  if (GameControll::attempts != lastAttempt_ || GameControll::levelPlaying != attemptLevel_) {
    attemptLevel_ = GameControll::levelPlaying;
    attemptHadBlocks_ = false;
  }
  const bool blocksLeft = std::any_of(game->keys->begin(), game->keys->end(), qv::isBlockCode);
  if (blocksLeft) {
    attemptHadBlocks_ = true;
    return;
  }
  bool blockShown = false;
  forEachPiece([&](const Piece& p) { blockShown = blockShown || p.block; });
  if (attemptHadBlocks_ && !blockShown) cleared_.insert(GameControll::levelPlaying);
}

std::optional<std::string> Invariants::checkProgress(qv::Engine& engine) {
  const qv::Preferences& prefs = engine.prefs();
  const int unlocked = Progress::unlockedLevel(prefs);
  std::ostringstream out;
  if (unlocked < carry_.unlocked) {
    out << "progress: the unlocked level dropped from " << carry_.unlocked << " to " << unlocked;
  } else if (unlocked > carry_.unlocked + 1) {
    out << "progress: the unlocked level jumped from " << carry_.unlocked << " to " << unlocked;
  } else if (unlocked > carry_.unlocked && !cleared_.count(unlocked - 1)) {
    out << "progress: level " << unlocked - 1 << " was credited (unlocked " << unlocked << ") without being cleared";
  }
  carry_.unlocked = std::max(carry_.unlocked, unlocked);
  // Counted once a life: counting reads every level text.
  if (levels_ < 0) levels_ = ShippedLevels::count(engine.assets());
  const int levels = levels_;
  if (static_cast<int>(carry_.stars.size()) < levels + 1) carry_.stars.resize(static_cast<std::size_t>(levels) + 1, 0);
  for (int level = 1; level <= levels && out.str().empty(); ++level) {
    int& record = carry_.stars[static_cast<std::size_t>(level)];
    const int stars = Progress::bestStars(prefs, level);
    if (stars < record) {
      out << "progress: level " << level << "'s stars dropped from " << record << " to " << stars;
    } else if (stars > record && !cleared_.count(level)) {
      out << "progress: level " << level << " was credited " << stars << " stars without being cleared";
    }
    record = std::max(record, stars);
  }
  if (out.str().empty()) return std::nullopt;
  return out.str();
}

std::optional<std::string> Invariants::checkBoard(GameControll& game) {
  if (!game.ObjectPooling) return std::nullopt;
  const qv::Vec2 container = game.ObjectPooling->position().xy();
  // A level start takes its pieces from the pools afresh, the same objects among them.
  if (GameControll::attempts != lastAttempt_) placedAt_.clear();
  // A frame whose time stood still (the one that ends a pause included) moves nothing.
  const bool resting = lastContainer_ && *lastContainer_ == container && game.engine().time().deltaTime() > 0;
  lastContainer_ = container;
  const float topSlotY = game.Ystart + 8 * (game.Yspace + 1);
  std::ostringstream out;
  std::set<int> taken;
  std::map<const qv::SceneObject*, qv::Vec2> placed;
  forEachPiece([&](const Piece& p) {
    if (!out.str().empty()) return;
    const qv::Vec2 onBoard = p.at - container;
    const auto before = placedAt_.find(p.object);
    if (!taken.insert(p.stt).second) {
      out << "board: two pieces share stt " << p.stt;
    } else if (drawn(*p.object) && p.at.y > (resting ? topSlotY : layout::kTopWallY) + kTolerance) {
      out << "board: piece stt " << p.stt << " is drawn above the " << (resting ? "top row" : "top wall") << " at "
          << text(p.at);
    } else if (before != placedAt_.end() && !near(before->second, onBoard)) {
      out << "board: piece stt " << p.stt << " moved on the board from " << text(before->second) << " to "
          << text(onBoard);
    } else if (before == placedAt_.end() && std::none_of(game.posSpawnItem.begin(), game.posSpawnItem.end(),
                                                         [&](qv::Vec2 s) { return near(s, p.at); })) {
      out << "board: piece stt " << p.stt << " appeared off the window slots at " << text(p.at);
    }
    placed[p.object] = before == placedAt_.end() ? onBoard : before->second;
  });
  placedAt_ = std::move(placed);
  const qv::Vec2 expected = game.vectorUnit * -static_cast<float>(game.slAdvance);
  if (out.str().empty() && resting && !near(container, expected)) {
    out << "board: at rest at " << text(container) << ", off its slots: " << game.slAdvance << " advances stand at "
        << text(expected);
  }
  if (out.str().empty()) return std::nullopt;
  return out.str();
}

std::optional<std::string> Invariants::checkBalls(GameControll& game) {
  const BallsInPlay balls = ballsInPlay();
  const bool turnEnded = game.ballEnd && !lastBallEnd_;
  lastBallEnd_ = game.ballEnd;
  // A level start leaves the last volley's counts as they were; only a turn in progress is held to them.
  const bool volley = !game.endTurn && !game.ballEnd && (game.shotBall || game.ballShooted > 0);
  // A recall before any ball landed counts one ball home early, while it still glides.
  const int early = balls.flying + balls.gliding + BallControll::ballEnd - game.ballShooted;
  std::ostringstream out;
  if (game.endTurn && balls.flying + balls.gliding > 0) {
    out << "balls: aiming is open with " << balls.flying + balls.gliding << " balls in play";
  } else if (turnEnded && balls.flying > 0) {
    out << "balls: the turn ended with " << balls.flying << " balls in flight";
  } else if (volley && early != 0 && !(early == 1 && balls.flying == 0)) {
    out << "balls: " << balls.flying << " in flight, " << balls.gliding << " gliding home and " << BallControll::ballEnd
        << " counted home, but " << game.ballShooted << " were fired";
  } else if (game.ballShooted > game.totalBallNow) {
    out << "balls: " << game.ballShooted << " fired of a volley of " << game.totalBallNow;
  }
  if (out.str().empty()) return std::nullopt;
  return out.str();
}

std::optional<std::string> Invariants::checkBoundary(qv::Engine& engine, GameControll& game) {
  const qv::Preferences& prefs = engine.prefs();
  const bool levelStarted = GameControll::attempts != lastAttempt_;
  std::ostringstream out;
  if (levelStarted && !restartChecked_) {
    restartChecked_ = true;
    const BoardPicture shown = shownBoard(game);
    if (carry_.saved && shown != *carry_.saved) {
      out << "restart: the board shown is not the saved one: shown " << shown.describe() << "; saved "
          << carry_.saved->describe();
      return out.str();
    }
  }
  // An endless run keeps a saved run of its own and leaves the level game's saved game as it was.
  if (playState.mode.endless()) return checkSavedRun(prefs, game, levelStarted);
  const std::string lines = savedGameLines(prefs);
  const bool saved = lastSavedLines_ && lines != *lastSavedLines_;
  lastSavedLines_ = lines;
  // No level has started yet, or this scene's has not: a scene entered from the menu shows no board until its
  // start resumes the saved one.
  if (GameControll::attempts == 0 || !game.levelStarted) return std::nullopt;
  const bool turnBoundary = (!lastEndTurn_ && game.endTurn) || saved || levelStarted;
  if (prefs.getInt(DataString::playing) == 0) {
    carry_.saved.reset();
    return std::nullopt;
  }
  if (!turnBoundary) return std::nullopt;
  std::string problem;
  const std::optional<BoardPicture> stored = savedBoard(prefs, problem);
  const BoardPicture shown = shownBoard(game);
  if (!stored) {
    out << "saved game: unreadable (" << problem << ")";
  } else if (withoutGoneSpecials(*stored, shown) != shown) {
    out << "saved game: does not describe the shown board: shown " << shown.describe() << "; saved "
        << stored->describe();
  }
  carry_.saved = stored;
  if (out.str().empty()) return std::nullopt;
  return out.str();
}

std::optional<std::string> Invariants::checkSavedRun(const qv::Preferences& prefs, GameControll& game,
                                                     bool runStarted) {
  const char* slot =
      playState.mode.kind == PlayMode::Kind::daily ? DataString::dailyRunPrefix : DataString::endlessRunPrefix;
  const bool turnBoundary = (!lastEndTurn_ && game.endTurn) || runStarted;
  if (!game.levelStarted || !turnBoundary || !EndlessSave::resumable(prefs, slot)) return std::nullopt;
  const std::optional<BoardPicture> stored = savedRunBoard(prefs, slot);
  const BoardPicture shown = shownBoard(game);
  std::ostringstream out;
  if (!stored) {
    out << "saved endless run: refused while it may be resumed";
  } else if (withoutGoneSpecials(*stored, shown) != shown) {
    out << "saved endless run: does not describe the shown board: shown " << shown.describe() << "; saved "
        << stored->describe();
  }
  if (out.str().empty()) return std::nullopt;
  return out.str();
}

std::optional<std::string> Invariants::checkPanels(qv::Engine& engine, const GameControll* game) {
  qv::UiSystem* ui = engine.system<qv::UiSystem>();
  if (!ui) return std::nullopt;
  std::ostringstream out;
  const float scale = engine.time().timeScale();
  if (scale != 1 && ui->panels().empty() && !ui->modal()) {
    out << "time: the time scale is " << scale << " with no panel open";
    return out.str();
  }
  const BackDeviceGame* back = game ? game->object().getComponent<BackDeviceGame>() : nullptr;
  const int status = BackDeviceGame::status;
  if (!back || status == gameBack::kLevelEnding || ReviewClickWindow::isShowing()) return std::nullopt;
  ui->layout();
  const qv::SceneObject* topmost = nullptr;
  for (const qv::UiBehaviour* element : ui->elements()) {
    if (element->object().getComponent<qv::Panel>()) topmost = &element->object();
  }
  const qv::SceneObject* target = backKeyTarget(*back, status);
  if (status == gameBack::kPlaying && topmost) {
    out << "back key: it would pause the game under the panel " << topmost->name();
  } else if (status != gameBack::kPlaying && target && !target->activeInHierarchy()) {
    out << "back key: it acts on the panel " << target->name() << ", which is closed";
  } else if (status != gameBack::kPlaying && target && topmost != target) {
    out << "back key: it acts on the panel " << target->name() << ", but "
        << (topmost ? topmost->name() : std::string("nothing")) << " is the panel on top";
  }
  if (out.str().empty()) return std::nullopt;
  return out.str();
}

}  // namespace chaos
