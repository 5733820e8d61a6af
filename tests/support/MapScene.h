#pragma once
// A headless run showing the level map in a scene of its own (a canvas, the sound player, a loading
// panel and the map, opened at once), over fixture levels, with helpers that read the buttons and tap them.

#include "platform/core/StateDump.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "play/GameControll.h"
#include "scenes/Game.h"
#include "scenes/GameArt.h"
#include "scenes/LevelMap.h"
#include "screens/LevelList.h"
#include "screens/LevelRow.h"
#include "screens/Loading.h"
#include "screens/SelectLevel.h"
#include "sound/SoundPlayer.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace qv::test {

class MapScene {
 public:
  /// The scene index the map is shown in.
  static constexpr int kMapScene = 7;

  /// `levels` fixture levels, each one row of blocks.
  explicit MapScene(int levels = 50) {
    std::string counts;
    for (int level = 1; level <= levels; ++level) {
      h.writeLevel(level, levelText({{0, {1, level}}}, 9));
      counts += std::to_string(10 + level % 7) + (level < levels ? "\n" : "");
    }
    h.writeBallCounts(counts);
  }

  /// Installs the game unless a game run already did.
  void install() {
    if (!h.engine().system<GameArt>()) installGame(h.engine(), GameLaunch{});
  }
  /// Counts the loads of the game scene instead of building it.
  void countGameLoads() {
    install();
    h.engine().registerScene(1, [this](Engine&) { ++gameLoads; });
  }

  /// Stores `prefs`, then builds the map's scene and runs until its first frame has been drawn.
  void open(const std::map<std::string, int>& prefs = {}, bool withLoadingPanel = true) {
    install();
    for (const auto& [key, value] : prefs) h.engine().prefs().setInt(key, value);
    h.loadScene(kMapScene, [this, withLoadingPanel](Engine& e) {
      if (!e.findIncludingInactive("ControlSound")) buildSoundPlayer(e);
      SceneObject& canvasObject = e.createObject("Canvas");
      canvas = &canvasObject.addComponent<Canvas>();
      map = &buildLevelMap(e, *e.system<GameArt>(), canvasObject);
      if (withLoadingPanel) {
        SceneObject& loading = e.createObject("panelLoading", &canvasObject);
        loading.addComponent<RectTransform>().stretch();
        loading.addComponent<Loading>();
        loading.setActive(false);
        setLevelMapLoading(*map, &loading);
        panelLoading = &loading;
      }
      map->setActive(true);
    });
    h.step();
  }

  LevelList& list() { return *map->getComponent<LevelList>(); }
  RecyclingList& recycling() { return *list().list; }

  /// The row object showing row `r`, or nullptr.
  SceneObject* rowShowing(int r) {
    for (SceneObject* row : recycling().rowObjects()) {
      if (row->activeSelf() && recycling().indexOf(*row) == r) return row;
    }
    return nullptr;
  }
  /// The active button showing `level`, or nullptr.
  SelectLevel* button(int level) {
    SceneObject* found = h.engine().find("Level" + std::to_string(level));
    return found ? found->getComponent<SelectLevel>() : nullptr;
  }
  /// The state line's level buttons by level.
  std::map<int, nlohmann::json> shownButtons() {
    std::map<int, nlohmann::json> byLevel;
    const nlohmann::json state = h.engine().state().snapshot();
    for (const auto& b : state["levelButtons"]) byLevel[b["level"].get<int>()] = b;
    return byLevel;
  }
  /// The output pixel of a canvas point in reference pixels given y down from the top, as the state line gives it.
  Vec2 screenOf(Vec2 referenceYDown) {
    const UiRect r = canvas->toScreen({referenceYDown.x, canvas->size().y - referenceYDown.y, 0, 0});
    return {r.x, r.y};
  }
  /// Where the state line puts `level`'s button, in output pixels.
  Vec2 screenOfLevel(int level) {
    const nlohmann::json b = shownButtons().at(level);
    return screenOf({b["x"].get<float>(), b["y"].get<float>()});
  }
  Input& input() { return *h.engine().system<Input>(); }
  /// A press and release on `level`'s button, delivered with the next frame.
  void tap(int level, int pointer = 1) {
    const Vec2 at = screenOfLevel(level);
    input().pushPointer(PointerPhase::Down, pointer, at);
    input().pushPointer(PointerPhase::Up, pointer, at);
  }

  GameHarness h;
  Canvas* canvas = nullptr;
  SceneObject* map = nullptr;
  SceneObject* panelLoading = nullptr;
  int gameLoads = 0;
};

}  // namespace qv::test
