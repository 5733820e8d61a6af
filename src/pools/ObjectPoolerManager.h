#pragma once
// Builds the 28 pools of the game once per run, on the board container "ObjectPooling".

#include "platform/core/Engine.h"
#include "pools/ObjectPooler.h"

class ObjectPoolerManager : public qv::Component {
 public:
  /// The manager; the first one made stays.
  static ObjectPoolerManager* Instance;

  ObjectPooler* squarePooler = nullptr;
  ObjectPooler* ballPooler = nullptr;
  ObjectPooler* triangleBottomLeftPooler = nullptr;
  ObjectPooler* triagleBottomRightPooler = nullptr;
  ObjectPooler* triagleTopLeftPooler = nullptr;
  ObjectPooler* triagleTopRightPooler = nullptr;
  ObjectPooler* squareHorizontalBomPooler = nullptr;
  ObjectPooler* squareVerticalBomPooler = nullptr;
  ObjectPooler* squareCrossBomPooler = nullptr;
  ObjectPooler* squareSquareBomPooler = nullptr;
  ObjectPooler* laserHorizontalPooler = nullptr;
  ObjectPooler* laserVerticalPooler = nullptr;
  ObjectPooler* laserCrossPooler = nullptr;
  ObjectPooler* plusBallPooler = nullptr;
  ObjectPooler* xoayPooler = nullptr;
  ObjectPooler* effectBoomHorizontalPooler = nullptr;
  ObjectPooler* effectBoomVerticalPooler = nullptr;
  ObjectPooler* effectBoomSquarePooler = nullptr;
  ObjectPooler* effectLazerHorizontalPooler = nullptr;
  ObjectPooler* effectLazerVerticalPooler = nullptr;
  ObjectPooler* brokenPooler = nullptr;
  ObjectPooler* effectPlusBallPooler = nullptr;
  ObjectPooler* effectStartPooler = nullptr;
  ObjectPooler* effectTouchSquarePooler = nullptr;
  ObjectPooler* effectTouchTgblPlooer = nullptr;
  ObjectPooler* effectTouchTgbrPooler = nullptr;
  ObjectPooler* effectTouchTgtlPlooer = nullptr;
  ObjectPooler* effectTouchTgtrPooler = nullptr;

  qv::Template squareTemplate;
  qv::Template ballTemplate;
  qv::Template triangleBottomLeftTemplate;
  qv::Template triagleBottomRightTemplate;
  qv::Template triagleTopLeftTemplate;
  qv::Template triagleTopRightTemplate;
  qv::Template squareHorizontalBomTemplate;
  qv::Template squareVerticalBomTemplate;
  qv::Template squareCrossBomTemplate;
  qv::Template squareSquareBomTemplate;
  qv::Template laserHorizontalTemplate;
  qv::Template laserVerticalTemplate;
  qv::Template laserCrossTemplate;
  qv::Template plusBallTemplate;
  qv::Template xoayTemplate;
  qv::Template effectBoomHorizontalTemplate;
  qv::Template effectBoomVerticalTemplate;
  qv::Template effectBoomSquareTemplate;
  qv::Template effectLazerHorizontalTemplate;
  qv::Template effectLazerVerticalTemplate;
  qv::Template brokenTemplate;
  qv::Template effectPlusBallTemplate;
  qv::Template effectStartTemplate;
  qv::Template effectTouchSquareTemplate;
  qv::Template effectTouchTgblTemplate;
  qv::Template effectTouchTgbtTemplate;
  qv::Template effectTouchTgtlTemplate;
  qv::Template effectTouchTgtrTemplate;

  /// Deactivates every pooled object of every pool (each direct child is a pool).
  void OffAllObject();

  void onCreated() override;
  void onDestroyed() override;

 private:
  void buildPools();
};
