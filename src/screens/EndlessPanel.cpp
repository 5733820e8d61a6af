#include "screens/EndlessPanel.h"

#include "game/PlayState.h"
#include "pieces/EffectStar.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "screens/ControlEndgame.h"
#include "sound/ControlSound.h"

#include <string>

void showRunEnd(ControlEndgame& panel, GameControll& game) {
  EndlessRun& run = game.endlessRun();
  run.reportEnd();
  const int turns = run.turn();
  const bool newBest = turns > run.bestBefore();
  newBest ? ControlSound::player().PlaySoundWin() : ControlSound::player().PlaySoundEndGameFail();
  if (panel.imgStatus) panel.imgStatus->setSprite(newBest ? panel.spriteComplete : panel.spriteFail);
  if (panel.txtStatus) panel.txtStatus->setText("RUN OVER");
  if (panel.animStatus) {
    panel.animStatus->setEnabled(newBest);
    if (!newBest) panel.animStatus->transform().setLocalScale({1, 1, 1});
  }
  if (panel.butNext) panel.butNext->setActive(false);
  if (panel.butLevelMap) panel.butLevelMap->setActive(false);
  if (panel.butReplay) panel.butReplay->setActive(true);
  for (EffectStar* star : panel.effectStar)
    if (star) star->object().setActive(false);
  for (qv::UiLabel* label : panel.starScores)
    if (label) label->object().setActive(false);
  panel.unitStar = 0;

  const bool daily = playState.mode.kind == PlayMode::Kind::daily;
  if (panel.txtStage) panel.txtStage->setText(daily ? "DAILY " + playState.mode.day : "TURNS SURVIVED");
  if (panel.runFigure) {
    panel.runFigure->object().setActive(true);
    panel.runFigure->setText(daily ? std::to_string(turns) + " TURNS" : std::to_string(turns));
  }
  if (panel.txtScore) panel.txtScore->setText("SCORE " + std::to_string(game.score));
  if (panel.bestLine) {
    panel.bestLine->setText(newBest ? "NEW BEST!" : "BEST " + std::to_string(run.best()) + " TURNS");
    panel.bestLine->setColor(newBest ? ControlEndgame::kMetColor : ControlEndgame::kUnmetColor);
  }
}
