#include "pools/ObjectPoolerManager.h"

#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"

ObjectPoolerManager* ObjectPoolerManager::Instance = nullptr;

namespace {

qv::ResetOnNewRun resetInstance{[] { ObjectPoolerManager::Instance = nullptr; }};

struct PoolRow {
  ObjectPooler* ObjectPoolerManager::*pool;
  const char* objectName;  // differs from the field name in one row, and stays so
  qv::Template ObjectPoolerManager::*objectTemplate;
};

// Numbered as the pool table lists them; created in the order of kCreationOrder.
const PoolRow kPools[] = {
    {&ObjectPoolerManager::squarePooler, "squarePooler", &ObjectPoolerManager::squareTemplate},
    {&ObjectPoolerManager::ballPooler, "ballPooler", &ObjectPoolerManager::ballTemplate},
    {&ObjectPoolerManager::triangleBottomLeftPooler, "triangleBottomLeftPooler",
     &ObjectPoolerManager::triangleBottomLeftTemplate},
    {&ObjectPoolerManager::triagleBottomRightPooler, "triagleBottomRightPooler",
     &ObjectPoolerManager::triagleBottomRightTemplate},
    {&ObjectPoolerManager::triagleTopLeftPooler, "triagleTopLeftPooler", &ObjectPoolerManager::triagleTopLeftTemplate},
    {&ObjectPoolerManager::triagleTopRightPooler, "triagleTopRightPooler",
     &ObjectPoolerManager::triagleTopRightTemplate},
    {&ObjectPoolerManager::squareHorizontalBomPooler, "squareHorizontalBomPooler",
     &ObjectPoolerManager::squareHorizontalBomTemplate},
    {&ObjectPoolerManager::squareVerticalBomPooler, "squareVerticalBomPooler",
     &ObjectPoolerManager::squareVerticalBomTemplate},
    {&ObjectPoolerManager::squareCrossBomPooler, "squareCrossBomPooler", &ObjectPoolerManager::squareCrossBomTemplate},
    {&ObjectPoolerManager::squareSquareBomPooler, "squareSquareBomPooler",
     &ObjectPoolerManager::squareSquareBomTemplate},
    {&ObjectPoolerManager::laserHorizontalPooler, "laserHorizontalPooler",
     &ObjectPoolerManager::laserHorizontalTemplate},
    {&ObjectPoolerManager::laserVerticalPooler, "laserVerticalPooler", &ObjectPoolerManager::laserVerticalTemplate},
    {&ObjectPoolerManager::laserCrossPooler, "laserCrossPooler", &ObjectPoolerManager::laserCrossTemplate},
    {&ObjectPoolerManager::plusBallPooler, "plusBallPooler", &ObjectPoolerManager::plusBallTemplate},
    {&ObjectPoolerManager::xoayPooler, "xoayPooler", &ObjectPoolerManager::xoayTemplate},
    {&ObjectPoolerManager::effectBoomHorizontalPooler, "effectBoomHorizontalPooler",
     &ObjectPoolerManager::effectBoomHorizontalTemplate},
    {&ObjectPoolerManager::effectBoomVerticalPooler, "effectBoomVerticalPooler",
     &ObjectPoolerManager::effectBoomVerticalTemplate},
    {&ObjectPoolerManager::effectBoomSquarePooler, "effectBoomSquarePooler",
     &ObjectPoolerManager::effectBoomSquareTemplate},
    {&ObjectPoolerManager::effectLazerHorizontalPooler, "effectLazerHorizontalPooler",
     &ObjectPoolerManager::effectLazerHorizontalTemplate},
    {&ObjectPoolerManager::effectLazerVerticalPooler, "effectLazerVerticalPooler",
     &ObjectPoolerManager::effectLazerVerticalTemplate},
    {&ObjectPoolerManager::brokenPooler, "brokenPooler", &ObjectPoolerManager::brokenTemplate},
    {&ObjectPoolerManager::effectPlusBallPooler, "effectPlusBallPooler", &ObjectPoolerManager::effectPlusBallTemplate},
    {&ObjectPoolerManager::effectStartPooler, "effectStartPooler", &ObjectPoolerManager::effectStartTemplate},
    {&ObjectPoolerManager::effectTouchSquarePooler, "effectTouchSquarePooler",
     &ObjectPoolerManager::effectTouchSquareTemplate},
    {&ObjectPoolerManager::effectTouchTgblPlooer, "effectTouchTgblPlooer",
     &ObjectPoolerManager::effectTouchTgblTemplate},
    {&ObjectPoolerManager::effectTouchTgbrPooler, "effectTouchTgbtPooler",
     &ObjectPoolerManager::effectTouchTgbtTemplate},
    {&ObjectPoolerManager::effectTouchTgtlPlooer, "effectTouchTgtlPlooer",
     &ObjectPoolerManager::effectTouchTgtlTemplate},
    {&ObjectPoolerManager::effectTouchTgtrPooler, "effectTouchTgtrPooler",
     &ObjectPoolerManager::effectTouchTgtrTemplate},
};

// The effects first, then the special pieces downwards, then the ball and blocks upwards.
const int kCreationOrder[] = {28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15,
                              14, 13, 12, 11, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10};

}  // namespace

void ObjectPoolerManager::onCreated() {
  if (!Instance) {
    Instance = this;
  } else if (Instance != this) {
    engine().destroy(object());
  }
  engine().keepAcrossScenes(object());
  buildPools();
}

void ObjectPoolerManager::onDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void ObjectPoolerManager::buildPools() {
  for (int number : kCreationOrder) {
    const PoolRow& row = kPools[number - 1];
    if (this->*row.pool) continue;
    qv::SceneObject& poolObject = engine().createObject(row.objectName);
    ObjectPooler& pool = poolObject.addComponent<ObjectPooler>();
    this->*row.pool = &pool;
    pool.PooledObject = this->*row.objectTemplate;
    poolObject.setParent(&object(), true);
    pool.Initialize();
  }
}

void ObjectPoolerManager::OffAllObject() {
  for (qv::SceneObject* child : object().children()) {
    if (auto* pool = child->getComponent<ObjectPooler>()) pool->DisableAllObject();
  }
}
