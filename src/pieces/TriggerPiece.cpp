#include "pieces/TriggerPiece.h"

#include "game/GameEvents.h"
#include "game/Layers.h"
#include "game/PlayState.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "pools/ObjectPooler.h"

void TriggerPiece::onEnabled() {
  active = false;
  if (staysForTheTurn_) endTurnToken_ = gameEvents.endTurn.subscribe([this] { EndTurn(); });
}

void TriggerPiece::onDisabled() {
  if (endTurnToken_ == 0) return;
  gameEvents.endTurn.unsubscribe(endTurnToken_);
  endTurnToken_ = 0;
}

void TriggerPiece::onTriggerEnter(qv::Collider& other) {
  switch (other.object().layer()) {
    case layers::kBall: ballEntered(); break;
    case layers::kRemoval: object().setActive(false); break;
    default: break;  // explosions and beams only touch blocks
  }
}

void TriggerPiece::EndTurn() {
  if (!active) return;
  clearCell();
  object().setActive(false);
}

void TriggerPiece::clearCell() const {
  const CellList& keys = playState.keysDim;
  if (keys && stt >= 0 && static_cast<std::size_t>(stt) < keys->size()) (*keys)[static_cast<std::size_t>(stt)] = 0;
}
