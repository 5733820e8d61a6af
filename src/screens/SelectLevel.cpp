#include "screens/SelectLevel.h"

#include "game/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "sound/ControlSound.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

int SelectLevel::levelUnlock = 0;
bool SelectLevel::loadStarted = false;

namespace {

// Statics outlive the buttons, so without this a new run would keep the old unlock limit and a set
// loadStarted would refuse its taps.
qv::ResetOnNewRun resetSelectLevel{[] {
  SelectLevel::levelUnlock = 0;
  SelectLevel::loadStarted = false;
}};

}  // namespace

int SelectLevel::storedStars(int index) const {
  if (!bestStars || index < 0 || static_cast<std::size_t>(index) >= bestStars->size()) return 0;
  return (*bestStars)[static_cast<std::size_t>(index)];
}

void SelectLevel::SetData(int index) {
  level = index;
  // Built in place: short texts stay inside the strings, so a refill allocates nothing.
  std::array<char, 20> name{'L', 'e', 'v', 'e', 'l'};
  // Digits go in after the five letters: 12 names the object "Level12" while the label gets "12".
  // The 15 characters left are enough for any 32-bit int.
  const auto number = std::to_chars(name.data() + 5, name.data() + name.size(), index).ptr;
  if (txtLevel) txtLevel->setText(std::string_view(name.data() + 5, number));
  object().setName(std::string(name.data(), number));

  const bool locked = index > levelUnlock;
  if (imgLock) imgLock->object().setActive(locked);
  if (button) button->setInteractable(!locked);
  const int earned = locked ? 0 : storedStars(index);
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    qv::UiImage* star = stars[static_cast<std::size_t>(i)];
    if (!star) continue;
    star->object().setActive(!locked);
    // With 2 earned, stars 0 and 1 get starOn and star 2 gets starOff.
    star->setSprite(i < earned ? starOn : starOff);
  }
  if (effect) effect->setActive(index == levelUnlock);
}

int SelectLevel::litStars() const {
  int lit = 0;
  for (const qv::UiImage* star : stars) {
    if (!star || !star->object().activeSelf()) continue;
    const qv::Sprite& shown = star->sprite();
    // Both pictures may be cut from one texture, so the uv origin is compared as well as the
    // texture id.
    lit += shown.texture.id == starOn.texture.id && shown.uv.u0 == starOn.uv.u0 && shown.uv.v0 == starOn.uv.v0;
  }
  return lit;
}

void SelectLevel::Level() {
  if (level < 1 || level > levelUnlock) {
    qv::log("Level ", level, " is locked (unlocked up to ", levelUnlock, "); the tap is ignored");
    return;
  }
  if (loadStarted || (panelLoading && panelLoading->activeInHierarchy())) return;
  loadStarted = true;
  ControlSound::player().PlaySoundButton();
  GameControll::levelPlaying = level;
  if (panelLoading) {
    panelLoading->setActive(true);
  } else {
    engine().loadScene(sceneId::kGame);
  }
}
