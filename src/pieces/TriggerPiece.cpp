#include "pieces/TriggerPiece.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "play/BallControll.h"
#include "play/GameControll.h"
#include "pools/ObjectPooler.h"

namespace {

constexpr int kBallLayer = 9;
constexpr int kRemovalLayer = 17;

}  // namespace

void TriggerPiece::onEnabled() {
  active = false;
  if (staysForTheTurn_) endTurnToken_ = BallControll::eventEndTurn.subscribe([this] { EndTurn(); });
}

void TriggerPiece::onDisabled() {
  if (endTurnToken_ == 0) return;
  BallControll::eventEndTurn.unsubscribe(endTurnToken_);
  endTurnToken_ = 0;
}

void TriggerPiece::onTriggerEnter(qv::Collider& other) {
  switch (other.object().layer()) {
    case kBallLayer: ballEntered(); break;
    case kRemovalLayer: object().setActive(false); break;
    default: break;  // explosions and beams only touch blocks
  }
}

void TriggerPiece::EndTurn() {
  if (!active) return;
  clearCell();
  object().setActive(false);
}

void TriggerPiece::clearCell() const {
  const GameControll::CellList& keys = GameControll::keysDim;
  if (keys && stt >= 0 && static_cast<std::size_t>(stt) < keys->size()) (*keys)[static_cast<std::size_t>(stt)] = 0;
}
