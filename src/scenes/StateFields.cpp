#include "scenes/StateFields.h"

#include "game/PlayState.h"
#include "pieces/Item.h"
#include "pieces/ItemLaser.h"
#include "pieces/ItemPlusBall.h"
#include "pieces/ItemXoay.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/net/NetworkReachability.h"
#include "platform/services/DesktopLeaderboard.h"
#include "platform/services/RewardedVideo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "screens/BackDeviceGame.h"
#include "screens/BackDeviceStart.h"
#include "screens/CheckGameEndFail.h"
#include "screens/ControlContinue.h"
#include "screens/ControlEndgame.h"
#include "screens/HowtoPlay.h"
#include "screens/LevelList.h"
#include "screens/LevelRow.h"
#include "screens/SelectLevel.h"
#include "screens/SettingPause.h"
#include "services/AdsItem.h"
#include "services/MoreAppController.h"
#include "services/RemoteSettingsHandler.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string_view>

namespace {

using nlohmann::json;

// A field of the level controller, or null while no game scene runs.
template <class Read>
qv::StateDump::Provider controllerField(Read read) {
  // The instance is tested inside the lambda, not at registration, so the field may be registered
  // before a controller exists. The value is built with parentheses because braces could make
  // nlohmann json wrap it in an array.
  return [read] { return GameControll::instane ? json(read(*GameControll::instane)) : json(nullptr); };
}

// Keeps three decimals. Widening to double before scaling avoids float noise in the output:
// 1.23456f becomes about 1234.56, rounds to 1235 and is returned as 1.235.
double rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// What a pooled piece is and its cell data; false for objects that are not board pieces.
bool describePiece(const qv::SceneObject& piece, json& out) {
  // The first matching component decides which fields are written, and only Item adds a value next
  // to its stt. When nothing matches, the entry is left as it was.
  if (const auto* item = piece.getComponent<Item>()) {
    out["value"] = item->value;
    out["stt"] = item->stt;
  } else if (const auto* laser = piece.getComponent<ItemLaser>()) {
    out["stt"] = laser->stt;
  } else if (const auto* plus = piece.getComponent<ItemPlusBall>()) {
    out["stt"] = plus->stt;
  } else if (const auto* xoay = piece.getComponent<ItemXoay>()) {
    out["stt"] = xoay->stt;
  } else {
    return false;
  }
  return true;
}

// Walks the pool manager's children as pools and their children as pieces. Without a pool manager
// the result is an empty array, not null.
json board() {
  json pieces = json::array();
  ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
  if (!pools) return pieces;
  for (const qv::SceneObject* pool : pools->object().children()) {
    std::string_view kind = pool->name();
    // The six characters removed are exactly the length of "Pooler"; a pool named otherwise keeps
    // its full name as the kind.
    if (kind.ends_with("Pooler")) kind.remove_suffix(6);
    for (const qv::SceneObject* piece : pool->children()) {
      // Inactive pieces are waiting in the pool and are not on the board. Skipping them first also
      // means that the first active object is the one that shows whether the pool holds board
      // pieces.
      if (!piece->activeInHierarchy()) continue;
      json entry{{"kind", kind}};
      // Leaves this pool only; the outer loop goes on with the next one. It relies on a pool
      // holding one sort of object, as a single unrecognized active object ends the pool's
      // listing.
      if (!describePiece(*piece, entry)) break;  // a pool of balls or effects
      const qv::Vec3 at = piece->transform().position();
      entry["x"] = rounded(at.x);
      entry["y"] = rounded(at.y);
      pieces.push_back(std::move(entry));
    }
  }
  return pieces;
}

// Balls in play: the ball pool's active objects.
json ballsInPlay() {
  const ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
  if (!pools || !pools->ballPooler) return json(0);
  int count = 0;
  // The bool adds 1 for an active ball and 0 for a pooled one.
  for (const qv::SceneObject* ball : pools->ballPooler->PooledObjects) count += ball->activeInHierarchy();
  return json(count);
}

// The remote values in use, the rewarded video's state and the network check.
void addServiceFields(qv::StateDump& state, const qv::RewardedVideo* video, const qv::NetworkReachability* network) {
  state.setField("remote", [] {
    const RemoteSettingsHandler& remote = RemoteSettingsHandler::current();
    return json{{"display_home_ads", remote.display_home_ads},
                {"display_video_ads", remote.display_video_ads},
                {"ball_bonus", remote.ball_bonus}};
  });
  state.setField("video", [video] {
    // The engine may have no rewarded video system, in which case the whole field is null and not
    // an object of false values.
    if (!video) return json(nullptr);
    const auto last = video->lastResult();
    return json{{"started", video->started()},
                {"ready", video->isReady()},
                {"showing", video->showing()},
                {"last", last ? json(qv::videoResultName(*last)) : json(nullptr)}};
  });
  // A missing network system reads the same as an unreachable network: false.
  state.setField("internet", [network] { return json(network && network->isReachable()); });
}

// The height in reference pixels of the canvas `object` lies on, which grows with a tall screen.
float canvasHeight(const qv::SceneObject& object) {
  for (const qv::SceneObject* up = &object; up; up = up->parent()) {
    if (const auto* canvas = up->getComponent<qv::Canvas>()) return canvas->size().y;
  }
  return qv::Canvas::kReferenceSize.y;
}

// The level map's shown buttons, centres in reference pixels with y down from the screen's top.
json levelButtons() {
  json buttons = json::array();
  const LevelList* map = LevelList::current;
  if (!map || !map->list) return buttons;
  const float top = canvasHeight(map->object());
  for (const qv::SceneObject* row : map->list->rowObjects()) {
    const auto* levelRow = row->getComponent<LevelRow>();
    for (const SelectLevel* b : levelRow ? levelRow->selectLevel : std::vector<SelectLevel*>{}) {
      if (!b->object().activeInHierarchy()) continue;
      const auto* rect = b->object().getComponent<qv::RectTransform>();
      const qv::Vec2 centre = rect ? rect->canvasRect().center() : qv::Vec2{};
      buttons.push_back({{"level", b->level},
                         {"lock", b->imgLock && b->imgLock->object().activeSelf()},
                         {"stars", b->litStars()},
                         {"effect", b->effect && b->effect->activeSelf()},
                         {"interactable", b->button && b->button->interactable()},
                         {"x", rounded(centre.x)},
                         {"y", rounded(top - centre.y)}});
    }
  }
  return buttons;
}

// The promotion panel: whether its feed came, whether it shows, and whether each tile has its picture.
json moreApp() {
  const MoreAppController* controller = MoreAppController::instance;
  if (!controller) return json(nullptr);
  json tiles = json::array();
  // A null tile still gets an entry, with false, so positions in the output match those in
  // adsItems.
  for (const AdsItem* tile : controller->adsItems) tiles.push_back({{"isLoaded", tile && tile->isLoaded}});
  return json{{"isLoaded", controller->isLoaded}, {"isShowing", MoreAppController::isShowing}, {"tiles", tiles}};
}

// The desktop leaderboard: whether the player signed in this run, and the local board's rows.
void addLeaderboardFields(qv::StateDump& state, const qv::DesktopLeaderboard* leaderboard) {
  state.setField("signedIn", [leaderboard] { return json(leaderboard && leaderboard->isSignedIn()); });
  state.setField("leaderboard", [leaderboard] {
    json rows = json::array();
    if (leaderboard) {
      for (const auto& row : leaderboard->rows()) rows.push_back({{"name", row.name}, {"score", row.score}});
    }
    return rows;
  });
}

// An endless run's figure, or null in the levels or while no game scene runs.
template <class Read>
qv::StateDump::Provider endlessField(Read read) {
  return [read] {
    return playState.mode.endless() && GameControll::instane ? json(read(GameControll::instane->endlessRun()))
                                                             : json(nullptr);
  };
}

}  // namespace

void addGameStateFields(qv::Engine& engine) {
  qv::StateDump& state = engine.state();
  addLeaderboardFields(state, engine.system<qv::DesktopLeaderboard>());
  state.setField("levelPlaying", [] { return json(GameControll::levelPlaying); });
  state.setField("totalBall", [] { return json(GameControll::totalBall); });
  state.setField("score", controllerField([](const GameControll& g) { return g.score; }));
  state.setField("star", controllerField([](const GameControll& g) { return g.star; }));
  state.setField("maxScore", controllerField([](const GameControll& g) { return g.maxScore; }));
  state.setField("endTurn", controllerField([](const GameControll& g) { return g.endTurn; }));
  state.setField("slAdvance", controllerField([](const GameControll& g) { return g.slAdvance; }));
  state.setField("loaded", controllerField([](const GameControll& g) { return g.loaded; }));
  state.setField("keys", controllerField([](const GameControll& g) { return *g.keys; }));
  state.setField("values", controllerField([](const GameControll& g) { return *g.values; }));
  state.setField("board", board);
  state.setField("shotBall", controllerField([](const GameControll& g) { return g.shotBall; }));
  state.setField("ballEnd", controllerField([](const GameControll& g) { return g.ballEnd; }));
  state.setField("ballShooted", controllerField([](const GameControll& g) { return g.ballShooted; }));
  state.setField("balls", ballsInPlay);
  state.setField("posBallFirst", controllerField([](const GameControll& g) {
                   return json{{"x", rounded(g.posBallFirst.x)}, {"y", rounded(g.posBallFirst.y)}};
                 }));
  state.setField("status", [] { return json(BackDeviceGame::status); });
  state.setField("statusStart", [] { return json(BackDeviceStart::status); });
  state.setField("sound", [] { return json(SettingPause::sound); });
  state.setField("levelUnlock", [] { return LevelList::current ? json(SelectLevel::levelUnlock) : json(nullptr); });
  state.setField("levelButtons", levelButtons);
  state.setField("win", [] { return json(ControlEndgame::win); });
  state.setField("unitStar", controllerField([](const GameControll& g) {
                   const auto* end = g.panelEndgame ? g.panelEndgame->getComponent<ControlEndgame>() : nullptr;
                   return end ? json(end->unitStar) : json(nullptr);
                 }));
  state.setField("timeBuyRuby", controllerField([](const GameControll& g) {
                   const auto* offer = g.panelContinue ? g.panelContinue->getComponent<ControlContinue>() : nullptr;
                   return offer ? json(rounded(offer->timeBuyRuby)) : json(nullptr);
                 }));
  state.setField("checkWatchedVideos", [] { return json(CheckGameEndFail::checkWatchedVideos); });
  addServiceFields(state, engine.system<qv::RewardedVideo>(), engine.system<qv::NetworkReachability>());
  // The how-to-play pages: null while closed.
  state.setField("howToPlay", controllerField([](const GameControll& g) {
                   const auto* pause = g.panelPause ? g.panelPause->getComponent<SettingPause>() : nullptr;
                   const qv::SceneObject* panel = pause ? pause->panelHowtoPlay : nullptr;
                   const auto* how = panel && panel->activeInHierarchy() ? panel->getComponent<HowtoPlay>() : nullptr;
                   if (!how) return json(nullptr);
                   return json{{"state", how->state},
                               {"text", how->text ? json(how->text->text()) : json(nullptr)},
                               {"butPrevious", how->butPrevious && how->butPrevious->activeSelf()},
                               {"butNext", how->butNext && how->butNext->activeSelf()}};
                 }));
  state.setField("moreApp", moreApp);
  state.setField("mode", [] { return json(playState.mode.name()); });
  state.setField("turn", endlessField([](const EndlessRun& run) { return run.turn(); }));
  state.setField("best", endlessField([](const EndlessRun& run) { return run.best(); }));
  state.setField("seed", endlessField([](const EndlessRun& run) { return run.seed(); }));
}
