#pragma once
// Builds the 28 pools of the game once per run, on the board container "ObjectPooling".

#include "platform/core/Engine.h"
#include "pools/ObjectPooler.h"

class ScorePopups;

class ObjectPoolerManager : public qv::Component {
 public:
  /// The manager; the first one made stays.
  static ObjectPoolerManager* Instance;

  /// The pool of numbered square blocks.
  ObjectPooler* squarePooler = nullptr;
  /// The pool of balls.
  ObjectPooler* ballPooler = nullptr;
  /// The pool of numbered triangle blocks filling the bottom-left half of a cell.
  ObjectPooler* triangleBottomLeftPooler = nullptr;
  /// The pool of triangle blocks, bottom-right half.
  ObjectPooler* triagleBottomRightPooler = nullptr;
  /// The pool of triangle blocks, top-left half.
  ObjectPooler* triagleTopLeftPooler = nullptr;
  /// The pool of triangle blocks, top-right half.
  ObjectPooler* triagleTopRightPooler = nullptr;
  /// The pool of square blocks carrying a row bomb.
  ObjectPooler* squareHorizontalBomPooler = nullptr;
  /// The pool of square blocks carrying a column bomb.
  ObjectPooler* squareVerticalBomPooler = nullptr;
  /// The pool of square blocks carrying a row-and-column bomb.
  ObjectPooler* squareCrossBomPooler = nullptr;
  /// The pool of square blocks carrying an area bomb.
  ObjectPooler* squareSquareBomPooler = nullptr;
  /// The pool of row laser pieces.
  ObjectPooler* laserHorizontalPooler = nullptr;
  /// The pool of column laser pieces.
  ObjectPooler* laserVerticalPooler = nullptr;
  /// The pool of row-and-column laser pieces.
  ObjectPooler* laserCrossPooler = nullptr;
  /// The pool of extra-ball pieces.
  ObjectPooler* plusBallPooler = nullptr;
  /// The pool of rotator pieces.
  ObjectPooler* xoayPooler = nullptr;
  /// The pool of row explosions.
  ObjectPooler* effectBoomHorizontalPooler = nullptr;
  /// The pool of column explosions.
  ObjectPooler* effectBoomVerticalPooler = nullptr;
  /// The pool of area explosions.
  ObjectPooler* effectBoomSquarePooler = nullptr;
  /// The pool of row laser beams.
  ObjectPooler* effectLazerHorizontalPooler = nullptr;
  /// The pool of column laser beams.
  ObjectPooler* effectLazerVerticalPooler = nullptr;
  /// The pool of block-break effects.
  ObjectPooler* brokenPooler = nullptr;
  /// The pool of extra-ball pick-up effects.
  ObjectPooler* effectPlusBallPooler = nullptr;
  /// The pool of level-start effects.
  ObjectPooler* effectStartPooler = nullptr;
  /// The pool of hit flashes with the square outline.
  ObjectPooler* effectTouchSquarePooler = nullptr;
  /// The pool of hit flashes with the bottom-left triangle outline.
  ObjectPooler* effectTouchTgblPlooer = nullptr;
  /// The pool of hit flashes with the bottom-right triangle outline (its object is named "effectTouchTgbtPooler").
  ObjectPooler* effectTouchTgbrPooler = nullptr;
  /// The pool of hit flashes with the top-left triangle outline.
  ObjectPooler* effectTouchTgtlPlooer = nullptr;
  /// The pool of hit flashes with the top-right triangle outline.
  ObjectPooler* effectTouchTgtrPooler = nullptr;

  /// The object `squarePooler` makes copies of.
  qv::Template squareTemplate;
  /// The object `ballPooler` makes copies of.
  qv::Template ballTemplate;
  /// The object `triangleBottomLeftPooler` makes copies of.
  qv::Template triangleBottomLeftTemplate;
  /// The object `triagleBottomRightPooler` makes copies of.
  qv::Template triagleBottomRightTemplate;
  /// The object `triagleTopLeftPooler` makes copies of.
  qv::Template triagleTopLeftTemplate;
  /// The object `triagleTopRightPooler` makes copies of.
  qv::Template triagleTopRightTemplate;
  /// The object `squareHorizontalBomPooler` makes copies of.
  qv::Template squareHorizontalBomTemplate;
  /// The object `squareVerticalBomPooler` makes copies of.
  qv::Template squareVerticalBomTemplate;
  /// The object `squareCrossBomPooler` makes copies of.
  qv::Template squareCrossBomTemplate;
  /// The object `squareSquareBomPooler` makes copies of.
  qv::Template squareSquareBomTemplate;
  /// The object `laserHorizontalPooler` makes copies of.
  qv::Template laserHorizontalTemplate;
  /// The object `laserVerticalPooler` makes copies of.
  qv::Template laserVerticalTemplate;
  /// The object `laserCrossPooler` makes copies of.
  qv::Template laserCrossTemplate;
  /// The object `plusBallPooler` makes copies of.
  qv::Template plusBallTemplate;
  /// The object `xoayPooler` makes copies of.
  qv::Template xoayTemplate;
  /// The object `effectBoomHorizontalPooler` makes copies of.
  qv::Template effectBoomHorizontalTemplate;
  /// The object `effectBoomVerticalPooler` makes copies of.
  qv::Template effectBoomVerticalTemplate;
  /// The object `effectBoomSquarePooler` makes copies of.
  qv::Template effectBoomSquareTemplate;
  /// The object `effectLazerHorizontalPooler` makes copies of.
  qv::Template effectLazerHorizontalTemplate;
  /// The object `effectLazerVerticalPooler` makes copies of.
  qv::Template effectLazerVerticalTemplate;
  /// The object `brokenPooler` makes copies of.
  qv::Template brokenTemplate;
  /// The object `effectPlusBallPooler` makes copies of.
  qv::Template effectPlusBallTemplate;
  /// The object `effectStartPooler` makes copies of.
  qv::Template effectStartTemplate;
  /// The object `effectTouchSquarePooler` makes copies of.
  qv::Template effectTouchSquareTemplate;
  /// The object `effectTouchTgblPlooer` makes copies of.
  qv::Template effectTouchTgblTemplate;
  /// The object `effectTouchTgbrPooler` makes copies of.
  qv::Template effectTouchTgbtTemplate;
  /// The object `effectTouchTgtlPlooer` makes copies of.
  qv::Template effectTouchTgtlTemplate;
  /// The object `effectTouchTgtrPooler` makes copies of.
  qv::Template effectTouchTgtrTemplate;

  /// The rising points of broken blocks; made with the pools, on the same object.
  ScorePopups* scorePopups = nullptr;

  /// Deactivates every pooled object of every pool (each direct child is a pool).
  void OffAllObject();

  /// The first manager becomes `Instance` (a later one removes its own object); it keeps its object across
  /// scenes and builds the pools it does not have yet.
  void onCreated() override;
  /// Clears `Instance` when it is this one.
  void onDestroyed() override;

 private:
  void buildPools();
};
