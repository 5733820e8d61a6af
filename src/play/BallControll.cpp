#include "play/BallControll.h"

#include "platform/core/ResetRegistry.h"

qv::Vec2 BallControll::direction;
int BallControll::ballEnd = 0;
int BallControll::ballEndShow = 0;
qv::Vec2 BallControll::posEnd;
int BallControll::duplicate = 1;
qv::Event BallControll::eventEndTurn;

namespace {
qv::ResetOnNewRun resetBalls{[] {
  BallControll::direction = {};
  BallControll::ballEnd = 0;
  BallControll::ballEndShow = 0;
  BallControll::posEnd = {};
  BallControll::duplicate = 1;
  BallControll::eventEndTurn.clear();
}};
}  // namespace
