#pragma once
// The chain of a long volley, "CHAIN x12" just above the board once a volley has broken a handful of blocks,
// popping on each new one and fading when the turn ends.

#include "platform/core/Component.h"

class GameControll;
namespace qv {
class WorldText;
}

class ChainCounter : public qv::Component {
 public:
  /// The controller whose volley is counted.
  GameControll* game = nullptr;
  /// "CHAIN x" and the blocks broken.
  qv::WorldText* count = nullptr;
  /// Blocks a volley must break before the counter shows.
  int showFrom = 5;

  /// The blocks broken by the volley in flight, 0 between volleys.
  int chain() const;

  void onEnabled() override;
  void onUpdate() override;

 private:
  void setAlpha(float alpha);

  int shown_ = 0;
  float popAge_ = 1;
  float alpha_ = 0;
};
