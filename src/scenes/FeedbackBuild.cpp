#include "scenes/FeedbackBuild.h"

#include "game/Layout.h"
#include "pieces/ScorePopups.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/WorldText.h"
#include "scenes/PanelKit.h"
#include "scenes/Templates.h"
#include "screens/ChainCounter.h"

#include <string>

namespace {

// Enough for every block a long chain breaks within a label's life.
constexpr int kPopupLabels = 32;

qv::WorldText& worldLabel(qv::SceneObject& object, float size, qv::Color color) {
  auto& text = object.addComponent<qv::WorldText>();
  text.setFontSize(size);
  text.setColor(color);
  text.setShadow({0, 0, 0, 0.55f}, {0.05f, 0.06f});
  text.setSortingLayerName(sorting::kLabels);
  return text;
}

}  // namespace

ScorePopups& buildScorePopups(qv::Engine& e, qv::SceneObject& owner) {
  qv::SceneObject& root = e.createObject("scorePopups", &owner);
  auto& popups = root.addComponent<ScorePopups>();
  for (int i = 0; i < kPopupLabels; ++i) {
    qv::SceneObject& label = e.createObject("popup" + std::to_string(i), &root);
    popups.addLabel(worldLabel(label, 0.4f, {1, 1, 1, 1}));
  }
  return popups;
}

void buildChainCounter(qv::Engine& e, GameControll& game) {
  qv::SceneObject& root = e.createObject("chainCounter");
  root.transform().setPosition({0, layout::kTopWallY + 0.62f, 0});  // in the gap under the star bar
  auto& counter = root.addComponent<ChainCounter>();
  counter.game = &game;
  qv::SceneObject& count = e.createObject("count", &root);
  counter.count = &worldLabel(count, 0.6f, panelkit::kGold);
}
