#include "scenes/PausePanels.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "scenes/GameArt.h"
#include "scenes/PanelKit.h"
#include "scenes/PauseArt.h"
#include "scenes/SceneKit.h"
#include "screens/BackToMenu.h"
#include "screens/BackToRetry.h"
#include "screens/HowtoPlay.h"
#include "screens/SettingPause.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace panelkit;
using qv::Engine;
using qv::SceneObject;
using qv::Vec2;

// The size shared by the four stacked buttons. At 150 high and a step of 175, neighbours stand 25
// apart.
constexpr Vec2 kMenuButton{620, 150};
constexpr float kMenuStep = 175;  // from one pause-panel button to the next

// The words of one page. Entry i of the table belongs to page i + 1, so its order must follow the
// order of the pictures in PauseArt.
struct PageWords {
  const char* title;
  const char* caption;
};

// Page 9 tells both ends of a level: the stars of a win and the one continue after a loss.
constexpr PageWords kPages[HowtoPlay::kPages] = {
    {"AIM", "Drag on the board to aim,\nlet go to shoot"},
    {"THE VOLLEY", "Balls leave one after another;\nthe first one home sets the next start"},
    {"BREAKING", "A hit takes 1 off; at 0 the block breaks.\nEach break in a volley scores 10 more"},
    {"THE ADVANCE", "After each turn the blocks move down;\na block on the red line ends the level"},
    {"BOMBS", "A broken bomb block clears\nits row, column or area"},
    {"LASERS", "A ball through a laser fires it\nalong its row or column"},
    {"EXTRA BALLS", "Catch a + and you shoot\none more ball every turn"},
    {"ROTATORS", "A rotator kicks the ball\nhigh up the board"},
    {"STARS AND THE CONTINUE", "A high score earns up to 3 stars.\nLost? A video lifts the board 4 rows, once"},
};

SettingPause& buildPausePanel(Engine& e, const GameArt& art, const PauseArt& pictures, SceneObject& canvas) {
  SceneObject& panel = panelRoot(e, canvas, "panelPause");
  auto& pause = panel.addComponent<SettingPause>();
  pause.soundOn = pictures.soundOn();
  pause.soundOff = pictures.soundOff();
  SceneObject& box = card(e, art, panel, {0, 20}, {800, 1240});
  text(e, box, "txtPaused", {0.5f, 1}, {0, -110}, {600, 120}, "PAUSED", 96);
  text(e, box, "txtPausedHint", {0.5f, 1}, {0, -205}, {620, 60}, "The board waits for you", 40, kSoftText);

  // The sound toggle: the speaker and its state on one wide button.
  SceneObject& sound = kit::element(e, "ButSound", box, {0.5f, 0}, {0, 320 + 3 * kMenuStep}, kMenuButton);
  kit::button(sound, art.panel(), kBlue, [&pause] { pause.ButSound(); });
  sound.getComponent<qv::UiImage>()->setSliced(44);
  SceneObject& icon = kit::element(e, "imgSound", sound, {0, 0.5f}, {110, 2}, {100, 100});
  pause.imgSound = &kit::image(icon, pause.soundOn);
  pause.textSound = &text(e, sound, "textSound", {0.5f, 0.5f}, {50, 4}, {400, 110}, "Sound On", 54);
  wordButton(e, art, box, "ButHowtoPlay", {0, 320 + 2 * kMenuStep}, kMenuButton, kBlue, "?  HOW TO PLAY",
             [&pause] { pause.ButHowtoPlay(); });
  wordButton(e, art, box, "ButRetry", {0, 320 + kMenuStep}, kMenuButton, kOrange, "\u21BB  RETRY",
             [&pause] { pause.ButRetry(); });
  wordButton(e, art, box, "ButtonMenu", {0, 320}, kMenuButton, kGrey, "\u2302  MENU", [&pause] { pause.ButtonMenu(); });
  wordButton(e, art, box, "ButContinue", {0, 130}, {620, 170}, kGreen, "\u25B6  CONTINUE",
             [&pause] { pause.ButContinue(); });
  return pause;
}

// A yes-or-no question over the pause panel; `yes` and `no` name the two buttons after their handlers.
template <class Confirmation>
Confirmation& buildConfirmation(Engine& e, const GameArt& art, SceneObject& canvas, const char* name,
                                const char* question, const char* detail, const char* yes, const char* no,
                                void (Confirmation::*onYes)(), void (Confirmation::*onNo)()) {
  SceneObject& panel = panelRoot(e, canvas, name);
  auto& confirmation = panel.addComponent<Confirmation>();
  SceneObject& box = card(e, art, panel, {0, 40}, {820, 520});
  text(e, box, std::string(name) + "Question", {0.5f, 1}, {0, -120}, {720, 100}, question, 70);
  text(e, box, std::string(name) + "Detail", {0.5f, 1}, {0, -215}, {720, 60}, detail, 40, kSoftText);
  wordButton(e, art, box, yes, {-185, 125}, {320, 150}, kGreen, "YES",
             [&confirmation, onYes] { (confirmation.*onYes)(); });
  wordButton(e, art, box, no, {185, 125}, {320, 150}, kGrey, "NO", [&confirmation, onNo] { (confirmation.*onNo)(); });
  return confirmation;
}

// A round button with a sign on it, named after its handler.
SceneObject& signButton(Engine& e, const GameArt& art, SceneObject& parent, const char* name, Vec2 anchor, Vec2 offset,
                        float size, qv::Color color, const char* sign, std::function<void()> onClick) {
  SceneObject& o = kit::element(e, name, parent, anchor, offset, {size, size});
  kit::button(o, art.roundButton(), color, std::move(onClick));
  // The sign scales with the button: a size of 150 gives a text box of 105 and a font size of 63.
  text(e, o, std::string(name) + "Text", {0.5f, 0.5f}, {0, 2}, {size * 0.7f, size * 0.7f}, sign, size * 0.42f);
  return o;
}

HowtoPlay& buildHowtoPlay(Engine& e, const GameArt& art, const PauseArt& pictures, SceneObject& canvas) {
  SceneObject& panel = panelRoot(e, canvas, "panelHowtoPlay");
  auto& how = panel.addComponent<HowtoPlay>();
  qv::Sprite* tuts[HowtoPlay::kPages] = {&how.tut1, &how.tut2, &how.tut3, &how.tut4, &how.tut5,
                                         &how.tut6, &how.tut7, &how.tut8, &how.tut9};
  for (int i = 0; i < HowtoPlay::kPages; ++i) {
    *tuts[i] = pictures.page(i + 1);
    how.titles[static_cast<std::size_t>(i)] = kPages[i].title;
    how.captions[static_cast<std::size_t>(i)] = kPages[i].caption;
  }
  SceneObject& box = card(e, art, panel, {0, 20}, {960, 1400});
  how.txtTitle = &text(e, box, "txtHowtoTitle", {0.5f, 1}, {0, -100}, {760, 100}, kPages[0].title, 70, kGold);
  constexpr Vec2 kSlide{880, 660};  // the pictures' 4:3
  SceneObject& slide = kit::element(e, "imgSlide", box, {0.5f, 1}, {0, -190 - kSlide.y / 2}, kSlide);
  how.imgSlide = &kit::image(slide, how.tut1);
  how.txtCaption = &text(e, box, "txtHowtoCaption", {0.5f, 1}, {0, -1000}, {860, 140}, kPages[0].caption, 44);
  how.text = &text(e, box, "txtHowtoPage", {0.5f, 0}, {0, 130}, {240, 90}, "1/9", 56, kSoftText);
  how.butPrevious = &signButton(e, art, box, "ButPrevious", {0.5f, 0}, {-300, 130}, 150, kBlue, "\u25C0",
                                [&how] { how.ButPrevious(); });
  how.butNext =
      &signButton(e, art, box, "ButNext", {0.5f, 0}, {300, 130}, 150, kGreen, "\u25B6", [&how] { how.ButNext(); });
  signButton(e, art, box, "ButClose", {1, 1}, {-30, -30}, 120, kGrey, "\u2715", [&how] { how.ButClose(); });
  return how;
}

// The pictures belong to the run: painted by the first game scene, found by the later ones.
const PauseArt& pauseArt(Engine& e, const GameArt& art) {
  if (const PauseArt* made = e.system<PauseArt>()) return *made;
  qv::RenderSystem& render = *e.system<qv::RenderSystem>();
  return e.addSystem(
      std::make_unique<PauseArt>(render.textures(), art, render.fonts(), render.glyphs(), &render.picturePages()));
}

}  // namespace

PausePanels buildPausePanels(Engine& e, const GameArt& art, SceneObject& canvas) {
  const PauseArt& pictures = pauseArt(e, art);
  PausePanels built;
  built.settingPause = &buildPausePanel(e, art, pictures, canvas);
  built.backToRetry = &buildConfirmation<BackToRetry>(e, art, canvas, "panelBackToRetry", "Retry this level?",
                                                      "The board starts over, score 0", "ButYes", "ButNo",
                                                      &BackToRetry::ButYes, &BackToRetry::ButNo);
  // The retry confirmation also gets a link back to the pause panel, which is why that panel is
  // built before it.
  built.backToRetry->panelPause = &built.settingPause->object();
  built.backToMenu = &buildConfirmation<BackToMenu>(e, art, canvas, "panelBackToMenu", "Back to the menu?",
                                                    "This board is kept for later", "ButtonYes", "ButtonNo",
                                                    &BackToMenu::ButtonYes, &BackToMenu::ButtonNo);
  built.howToPlay = &buildHowtoPlay(e, art, pictures, canvas);
  // The links from the pause panel are set last, because the objects they point to must exist
  // first.
  SettingPause& pause = *built.settingPause;
  pause.panelBackToRetry = &built.backToRetry->object();
  pause.panelBackToMenu = &built.backToMenu->object();
  pause.panelHowtoPlay = &built.howToPlay->object();
  return built;
}
