#include "play/BoardWindow.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "pools/ObjectPoolerManager.h"

#include <algorithm>

namespace {

// The pools whose objects stand on the board's grid.
constexpr ObjectPooler* ObjectPoolerManager::*kPiecePools[] = {
    &ObjectPoolerManager::squarePooler,
    &ObjectPoolerManager::triangleBottomLeftPooler,
    &ObjectPoolerManager::triagleBottomRightPooler,
    &ObjectPoolerManager::triagleTopLeftPooler,
    &ObjectPoolerManager::triagleTopRightPooler,
    &ObjectPoolerManager::squareHorizontalBomPooler,
    &ObjectPoolerManager::squareVerticalBomPooler,
    &ObjectPoolerManager::squareCrossBomPooler,
    &ObjectPoolerManager::squareSquareBomPooler,
    &ObjectPoolerManager::laserHorizontalPooler,
    &ObjectPoolerManager::laserVerticalPooler,
    &ObjectPoolerManager::laserCrossPooler,
    &ObjectPoolerManager::plusBallPooler,
    &ObjectPoolerManager::xoayPooler,
};

}  // namespace

// An inactive piece is never outside, which is how one returned to its pool gets its components
// back. A centre exactly at topY is still inside.
bool BoardWindow::outside(const qv::SceneObject& piece) const {
  return piece.activeInHierarchy() && piece.transform().position().y > topY;
}

void BoardWindow::onLateUpdate() {
  // Back in the window, or back in its pool: everything switched off comes on again.
  std::erase_if(hidden_, [this](Hidden& h) {
    if (outside(*h.piece)) return false;
    for (qv::Component* c : h.switchedOff) c->setEnabled(true);
    return true;
  });
  ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
  if (!pools) return;
  // Pieces only leave the window when the board container rises.
  const float boardY = pools->transform().position().y;
  if (boardY == boardY_) return;
  boardY_ = boardY;
  hideAbove();
}

void BoardWindow::hideAbove() {
  ObjectPoolerManager& pools = *ObjectPoolerManager::Instance;
  for (ObjectPooler* ObjectPoolerManager::*member : kPiecePools) {
    const ObjectPooler* pool = pools.*member;
    if (!pool) continue;
    for (qv::SceneObject* piece : pool->PooledObjects) {
      const bool known =
          std::any_of(hidden_.begin(), hidden_.end(), [piece](const Hidden& h) { return h.piece == piece; });
      if (!known && outside(*piece)) hide(*piece);
    }
  }
}

void BoardWindow::hide(qv::SceneObject& piece) {
  Hidden entry{&piece, {}};
  scratch_.clear();
  piece.getComponentsInChildren(scratch_);
  for (qv::Component* c : scratch_) {
    const bool shown = dynamic_cast<qv::Renderer*>(c) || dynamic_cast<qv::Collider*>(c);
    // A component that was already off is not recorded, so it stays off when the piece returns.
    if (shown && c->enabled()) entry.switchedOff.push_back(c);
  }
  for (qv::Component* c : entry.switchedOff) c->setEnabled(false);
  hidden_.push_back(std::move(entry));
}
