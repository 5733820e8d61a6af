#include "screens/HowtoPlay.h"

#include "game/BackStatus.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "screens/BackDeviceGame.h"
#include "sound/ControlSound.h"

#include <string>

namespace {

void setShown(qv::SceneObject* object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

void HowtoPlay::onEnabled() {
  state = 1;
  showPage();
  setShown(butPrevious, false);
  setShown(butNext, true);
  BackDeviceGame::status = gameBack::kHowtoPlay;
}

void HowtoPlay::ButNext() {
  ControlSound::player().PlaySoundButton();
  if (state < 1 || state > kPages - 1) return;
  ++state;
  showPage();
  if (state == 2) setShown(butPrevious, true);
  if (state == kPages) setShown(butNext, false);
}

void HowtoPlay::ButPrevious() {
  ControlSound::player().PlaySoundButton();
  if (state < 2 || state > kPages) return;
  --state;
  showPage();
  if (state == 1) setShown(butPrevious, false);
  if (state == kPages - 1) setShown(butNext, true);
}

void HowtoPlay::ButClose() {
  ControlSound::player().PlaySoundButton();
  BackDeviceGame::status = gameBack::kPaused;
  object().setActive(false);
}

// Pages count from 1; the caller must pass 1 to kPages, as there is no bounds check.
const qv::Sprite& HowtoPlay::picture(int page) const {
  const qv::Sprite* pages[kPages] = {&tut1, &tut2, &tut3, &tut4, &tut5, &tut6, &tut7, &tut8, &tut9};
  return *pages[page - 1];
}

void HowtoPlay::showPage() {
  const auto index = static_cast<std::size_t>(state - 1);
  if (imgSlide) imgSlide->setSprite(picture(state));
  if (text) text->setText(std::to_string(state) + "/" + std::to_string(kPages));
  if (txtTitle) txtTitle->setText(titles[index]);
  if (txtCaption) txtCaption->setText(captions[index]);
}
