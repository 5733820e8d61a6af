#include "scenes/GamePanels.h"

#include "pieces/EffectStar.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "scenes/GameArt.h"
#include "scenes/PanelKit.h"
#include "scenes/PausePanels.h"
#include "scenes/SceneKit.h"
#include "screens/BackDeviceGame.h"
#include "screens/CheckGameEndFail.h"
#include "screens/ControlContinue.h"
#include "screens/ControlEndgame.h"
#include "screens/NewPieceCard.h"
#include "screens/SettingPause.h"
#include "services/VideoAdsController.h"

#include <array>
#include <functional>
#include <string>

namespace {

using qv::Color;
using qv::Engine;
using qv::SceneObject;
using qv::Vec2;

using namespace panelkit;

constexpr int kPanelCanvasOrder = 10;  // above the play screen, so a panel hides the board's touch area
constexpr Color kRingTrack{0.06f, 0.07f, 0.16f, 1};
constexpr Vec2 kRibbon{760, 180};  // twice the ribbon picture, so its corners keep their shape
constexpr float kOfferSeconds = 8;

// The offset is measured from the middle of the parent's top edge, so a negative y moves the star
// down into the card.
EffectStar& panelStar(Engine& e, const GameArt& art, SceneObject& parent, const std::string& name, Vec2 offset,
                      float size) {
  SceneObject& icon = kit::element(e, name, parent, {0.5f, 1}, offset, {size, size});
  return panelkit::starIcon(icon, art);
}

// The pause button at the top right of the play screen.
void buildPauseButton(Engine& e, const GameArt& art, GameControll& game, SceneObject& canvas) {
  // Anchored to the top right corner, so both offsets are negative to bring the button inwards.
  SceneObject& o = kit::element(e, "ButtonPause", canvas, {1, 1}, {-96, -92}, {118, 118});
  // The handler keeps a reference to the controller, which must live at least as long as the
  // button.
  kit::button(o, art.roundButton(), kBlue, [&game] { game.ButtonPause(); });
  text(e, o, "ButtonPauseText", {0.5f, 0.5f}, {0, 2}, {90, 90}, "\u275A\u275A", 44);
}

ControlContinue& buildContinuePanel(Engine& e, const GameArt& art, SceneObject& canvas) {
  SceneObject& panel = panelRoot(e, canvas, "panelContinue");
  auto& offer = panel.addComponent<ControlContinue>();
  // The countdown label below is built with the text "8"; keep the two in step when changing the
  // offer's length.
  offer.timeBuyRubyStart = kOfferSeconds;
  SceneObject& box = card(e, art, panel, {0, 40}, {860, 1180});

  SceneObject& ribbon = kit::element(e, "offerRibbon", box, {0.5f, 1}, {0, -10}, kRibbon);
  kit::image(ribbon, art.headline(false));
  text(e, ribbon, "txtOffer", {0.5f, 0.5f}, {0, 6}, {640, 110}, "OUT OF ROOM!", 70);
  text(e, box, "txtOfferHint1", {0.5f, 1}, {0, -190}, {760, 56}, "Watch a video and the blocks", 42, kSoftText);
  text(e, box, "txtOfferHint2", {0.5f, 1}, {0, -245}, {760, 56}, "move back up four rows", 42, kSoftText);

  // The countdown: a gold ring that empties clockwise round the seconds left.
  constexpr float kRing = 340;
  // Three round pictures share one centre and are made from back to front: the track is 364 wide,
  // the gold ring 340 and the card-coloured hole 270. What stays visible is a gold band 35 wide
  // inside a dark rim of 12.
  SceneObject& track = kit::element(e, "timeTrack", box, {0.5f, 0.5f}, {0, 30}, {kRing + 24, kRing + 24});
  kit::image(track, art.roundButton(), kRingTrack);
  SceneObject& ring = kit::element(e, "imgTimeRun", box, {0.5f, 0.5f}, {0, 30}, {kRing, kRing});
  // The component keeps pointers to the ring and the label, so it can update both as the time runs
  // down.
  offer.imgTimeRun = &kit::image(ring, art.roundButton(), kGold);
  offer.imgTimeRun->setFillMethod(qv::FillMethod::radial360);
  offer.imgTimeRun->setFillOrigin(qv::FillOrigin::top);
  SceneObject& hole = kit::element(e, "timeHole", box, {0.5f, 0.5f}, {0, 30}, {kRing - 70, kRing - 70});
  kit::image(hole, art.roundButton(), kCard);
  offer.txtTimeRun = &text(e, box, "txtTimeRun", {0.5f, 0.5f}, {0, 34}, {220, 180}, "8", 150);

  // Both buttons call back into the same component through a reference, so the offer decides what
  // an answer does and the buttons hold no state.
  wordButton(e, art, box, "ButtonContinue", {0, 250}, {660, 170}, kGreen, "\u25B6  WATCH VIDEO",
             [&offer] { offer.ButtonContinue(); });
  wordButton(e, art, box, "ButtonClose", {0, 90}, {460, 120}, kGrey, "NO, THANKS", [&offer] { offer.ButtonClose(); });
  return offer;
}

ControlEndgame& buildEndPanel(Engine& e, const GameArt& art, SceneObject& canvas) {
  SceneObject& panel = panelRoot(e, canvas, "panelEndgame");
  auto& end = panel.addComponent<ControlEndgame>();
  end.spriteComplete = art.headline(true);
  end.spriteFail = art.headline(false);
  SceneObject& box = card(e, art, panel, {0, 40}, {860, 1100});

  SceneObject& headline = kit::element(e, "imgStatus", box, {0.5f, 1}, {0, -10}, kRibbon);
  end.imgStatus = &kit::image(headline, end.spriteComplete);
  end.txtStatus = &text(e, headline, "txtStatus", {0.5f, 0.5f}, {0, 6}, {680, 110}, "LEVEL COMPLETE!", 66);
  auto& pulse = headline.addComponent<qv::Animator>();
  pulse.addState(qv::AnimationClip("pulse", true).scale({{0, {1, 1}}, {0.6f, {1.05f, 1.05f}}, {1.2f, {1, 1}}}));
  pulse.setEnabled(false);
  end.animStatus = &pulse;

  end.txtStage = &text(e, box, "txtStageEnd", {0.5f, 1}, {0, -200}, {600, 80}, "Stage - 1", 58, kSoftText);
  end.effectStar = {&panelStar(e, art, box, "effectStarEnd1", {-235, -420}, 190),
                    &panelStar(e, art, box, "effectStarEnd2", {0, -390}, 240),
                    &panelStar(e, art, box, "effectStarEnd3", {235, -420}, 190)};
  // Under each star, the score it takes.
  const std::array<Vec2, 3> starFeet{Vec2{-235, -540}, Vec2{0, -540}, Vec2{235, -540}};
  for (std::size_t i = 0; i < starFeet.size(); ++i)
    end.starScores[i] =
        &text(e, box, "starScore" + std::to_string(i + 1), {0.5f, 1}, starFeet[i], {220, 50}, "0", 36, kSoftText);
  end.runFigure = &text(e, box, "txtRunFigure", {0.5f, 1}, {0, -400}, {760, 200}, "0", 150, kGold);
  end.runFigure->object().setActive(false);
  end.txtScore = &text(e, box, "txtScoreEnd", {0.5f, 1}, {0, -615}, {600, 70}, "SCORE 0", 50);
  end.bestLine = &text(e, box, "bestLine", {0.5f, 1}, {0, -680}, {600, 56}, "BEST 0", 38, kSoftText);

  end.butNext = &wordButton(e, art, box, "ButtonNext", {0, 250}, {620, 170}, kGreen, "NEXT  \u25B6",
                            [&end] { end.ButtonNext(); });
  end.butReplay = &wordButton(e, art, box, "ButtonRetry", {0, 250}, {620, 170}, kOrange, "\u21BB  RETRY",
                              [&end] { end.ButtonRetry(); });
  end.butLevelMap = &wordButton(e, art, box, "ButtonLevelMap", {0, 250}, {620, 170}, kGreen, "LEVEL MAP",
                                [&end] { end.buttonLevelMap(); });
  end.butLevelMap->setActive(false);
  wordButton(e, art, box, "ButtonClose", {0, 95}, {460, 130}, kBlue, "\u2302  MENU", [&end] { end.ButtonClose(); });
  return end;
}

// Each kind's picture on the card, as the board shows the piece.
std::array<NewPieceCard::Look, NewPieceCard::kKinds> pieceLooks(const GameArt& art) {
  using Shape = GameArt::Shape;
  const auto bomb = [&art](BombGlyph glyph) { return NewPieceCard::Look{art.bombBlock(), art.bombGlyph(glyph)}; };
  return {{
      {art.block(Shape::bottomLeft, BlockColor::orange), {}},
      {art.block(Shape::square, BlockColor::purple), {}},
      bomb(BombGlyph::row),
      bomb(BombGlyph::column),
      bomb(BombGlyph::cross),
      bomb(BombGlyph::area),
      {art.laser(LaserGlyph::row), {}},
      {art.laser(LaserGlyph::column), {}},
      {art.laser(LaserGlyph::cross), {}},
      {art.extraBall(), {}},
      {art.rotator(), {}},
  }};
}

NewPieceCard& buildNewPieceCard(Engine& e, const GameArt& art, SceneObject& canvas) {
  SceneObject& panel = panelRoot(e, canvas, "panelNewPiece");
  auto& card = e.createObject("NewPieceCard").addComponent<NewPieceCard>();  // awake while its panel is shut
  card.panel = &panel;
  card.looks = pieceLooks(art);
  SceneObject& box = panelkit::card(e, art, panel, {0, 40}, {860, 860});
  SceneObject& ribbon = kit::element(e, "newPieceRibbon", box, {0.5f, 1}, {0, -10}, kRibbon);
  kit::image(ribbon, art.headline(true));
  text(e, ribbon, "txtNewPiece", {0.5f, 0.5f}, {0, 6}, {640, 110}, "NEW PIECE", 66);
  SceneObject& picture = kit::element(e, "imgNewPiece", box, {0.5f, 1}, {0, -330}, {220, 220});
  card.picture = &kit::image(picture, art.extraBall());
  card.pictureMark =
      &kit::image(kit::element(e, "imgNewPieceMark", picture, {0.5f, 0.5f}, {0, 0}, {220, 220}), art.extraBall());
  card.txtName = &text(e, box, "txtNewPieceName", {0.5f, 1}, {0, -500}, {760, 80}, "EXTRA BALL", 58);
  card.txtLine = &text(e, box, "txtNewPieceLine", {0.5f, 1}, {0, -580}, {800, 60}, "", 40, kSoftText);
  wordButton(e, art, box, "ButtonGotIt", {0, 110}, {520, 150}, kGreen, "GOT IT", [&card] { card.buttonGotIt(); });
  return card;
}

}  // namespace

void buildGamePanels(Engine& e, const GameArt& art, GameControll& game) {
  SceneObject& canvas = e.createObject("CanvasPanels");
  canvas.addComponent<qv::Canvas>().setSortOrder(kPanelCanvasOrder);
  buildPauseButton(e, art, game, canvas);

  // The offer and the end panel lie above the pause button and the pause panels: either may open while
  // paused, and then it is the one the player answers.
  const PausePanels pause = buildPausePanels(e, art, canvas);
  NewPieceCard& card = buildNewPieceCard(e, art, canvas);
  ControlContinue& offer = buildContinuePanel(e, art, canvas);
  ControlEndgame& end = buildEndPanel(e, art, canvas);
  offer.panelEndgame = &end.object();
  game.panelContinue = &offer.object();
  game.panelEndgame = &end.object();
  game.panelPause = &pause.settingPause->object();

  if (SceneObject* line = e.find("DangerVolume")) {
    auto& check = line->addComponent<CheckGameEndFail>();
    check.panelContinue = game.panelContinue;
    check.panelEndgame = game.panelEndgame;
    check.dangreous = game.dangreous;
  }
  if (auto* back = game.object().getComponent<BackDeviceGame>()) {
    back->gameControll = &game;
    back->settingPause = pause.settingPause;
    back->backToRetry = pause.backToRetry;
    back->backToMenu = pause.backToMenu;
    back->howToPlay = pause.howToPlay;
    back->controlEndgame = &end;
    back->controlContinue = &offer;
    back->newPieceCard = &card;
  }
  e.createObject("VideoAdsController").addComponent<VideoAdsController>();
}
