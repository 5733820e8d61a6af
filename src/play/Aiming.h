#pragma once
// Aiming: the drag on the board and the slider under it (one at a time), the aim ray cast against the walls,
// and its two preview lines. A release hands the aim to the volley. It holds the aim's state; GameControll
// names it (direction, down, ...).

#include "platform/core/Math.h"

class GameControll;
class Volley;

/// The ray-cast result the aim keeps: hit flag, point and normal.
struct AimHit {
  /// The ray met a wall.
  bool hit = false;
  /// Where it met it.
  qv::Vec2 point;
  /// The wall's normal there.
  qv::Vec2 normal;
};

class Aiming {
 public:
  Aiming(GameControll& game, Volley& volley) : game_(game), volley_(volley) {}

  /// A press on the board: starts a drag aim above the aim floor while the turn is open.
  void pressBoard();
  /// The finger moved: the aim follows it, or stays frozen while it points below the floor.
  void dragBoard();
  /// The finger lifted: fires the volley when a drag aim is in progress.
  void releaseBoard();
  /// The finger left the touch area: the drag aim is cancelled.
  void leaveBoard();
  /// A press on the slider: starts a slider aim while the turn is open.
  void pressSlider();
  /// The slider moved: the aim follows its value.
  void moveSlider();
  /// The slider released: fires the volley when a slider aim is in progress.
  void releaseSlider();
  /// The slider's press was taken away unreleased: the slider aim ends without a shot.
  void cancelSlider();

  // Its state, named on the facade.
  /// The finger during a drag aim.
  qv::Vec2 posHand;
  /// The aim the balls leave along.
  qv::Vec2 direction;
  /// The finger's aim while frozen below the floor.
  qv::Vec2 directionOut;
  /// The preview's end when the ray meets no wall.
  qv::Vec2 endLine;
  /// A drag aim is on.
  bool down = false;
  /// A slider aim is on.
  bool shootBySlider = false;
  /// The aim ray's last hit.
  AimHit pointDim;

 private:
  /// Casts the aim ray along `aim` and redraws the preview; `mirrored` is the length of the second segment.
  void drawAim(qv::Vec2 aim, float mirrored);
  /// The launch-point ball and its count, shown by every aim press.
  void showLaunchPicture();
  /// Hides the preview lines and the aim marker.
  void hideAim();
  /// Hides the aim and fires.
  void release();

  GameControll& game_;
  Volley& volley_;
};
