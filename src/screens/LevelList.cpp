#include "screens/LevelList.h"

#include "game/DataString.h"
#include "level/Progress.h"
#include "level/ShippedLevels.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLabel.h"
#include "screens/LevelRow.h"
#include "screens/RowPath.h"
#include "screens/SelectLevel.h"

#include <algorithm>

LevelList* LevelList::current = nullptr;

namespace {
qv::ResetOnNewRun resetLevelList{[] { LevelList::current = nullptr; }};
}  // namespace

void LevelList::onCreated() {
  current = this;
  // A new menu visit may start one load again.
  SelectLevel::loadStarted = false;
}

void LevelList::onDestroyed() {
  // Clears the pointer only if it is still this map, so a newer one that has already registered
  // stays current.
  if (current == this) current = nullptr;
}

void LevelList::onSceneStart() {
  readProgress();
  if (!list) {
    qv::log("LevelList on \"", object().name(), "\": no recycling list to fill");
    return;
  }
  list->setRefill([this](qv::SceneObject& row, int r) { refill(row, r); });
  list->setRowCount((levelCount_ + LevelRow::kLevelsPerRow - 1) / LevelRow::kLevelsPerRow);
  list->build();
  MoveLevelPlaying();
}

void LevelList::readProgress() {
  const qv::Preferences& prefs = engine().prefs();
  levelCount_ = ShippedLevels::count(engine().assets());
  if (levelCount_ == 0) qv::log("Level map: no shipped levels to offer");
  // A damaged store or a progress transfer may hold any number: level 1 stays open, and no more than
  // the shipped levels; the store itself is left as it is.
  SelectLevel::levelUnlock = std::clamp(prefs.getInt(DataString::levelUnlock), 1, std::max(1, levelCount_));
  bestStars_.assign(static_cast<std::size_t>(levelCount_) + 1, 0);
  for (int level = 1; level <= levelCount_; ++level) {
    bestStars_[static_cast<std::size_t>(level)] = static_cast<std::uint8_t>(Progress::bestStars(prefs, level));
  }
}

void LevelList::refill(qv::SceneObject& row, int r) {
  if (auto* buttons = row.getComponent<LevelRow>()) {
    for (SelectLevel* button : buttons->selectLevel) {
      button->bestStars = &bestStars_;
      button->panelLoading = panelLoading;
    }
    buttons->refill(r);
    for (SelectLevel* button : buttons->selectLevel) {
      const bool exists = button->level <= levelCount_;
      button->object().setActive(exists);
      if (button->txtLevel) button->txtLevel->object().setActive(exists);
    }
  }
  if (auto* path = row.getComponent<RowPath>()) path->show(r, SelectLevel::levelUnlock, levelCount_);
}

void LevelList::MoveLevelPlaying() {
  if (!list) return;
  // Level 12 gives 12 / 5 - 1 = 1, so row 1 with levels 6 to 10 stands at the bottom. Levels 1 to
  // 4 give -1, which the clamp below brings into range.
  const int k = SelectLevel::levelUnlock / LevelRow::kLevelsPerRow - 1;
  float offset = static_cast<float>(k) * list->rowHeight();
  // Settled into range at once, so the map's first frame already stands still.
  if (const auto* scroll = list->object().getComponent<qv::ScrollView>()) {
    float lowest = 0, highest = 0;
    scroll->range(lowest, highest);
    offset = std::clamp(offset, lowest, highest);
  }
  list->setContentOffset(offset);
}
