#pragma once
// Random input as a restless player gives it: up to two fingers that press, drag and lift anywhere on the
// screen, on the board, on the slider and on whatever buttons show, and now and then the back key. Events
// go into the input queue the way the window back end puts them there.

#include "platform/core/Math.h"
#include "platform/core/Random.h"

#include <array>
#include <vector>

namespace qv {
class Button;
class Engine;
}  // namespace qv

namespace chaos {

class Fingers {
 public:
  explicit Fingers(std::uint64_t seed) : random_(seed) {}

  /// Queues this frame's input.
  void play(qv::Engine& engine);

 private:
  struct Finger {
    int id = 0;
    bool down = false;
    qv::Vec2 at;
  };

  qv::Vec2 target(qv::Engine& engine);
  bool chance(float p) { return random_.range(0.0f, 1.0f) < p; }

  qv::Random random_;
  std::array<Finger, 2> fingers_{Finger{1, false, {}}, Finger{2, false, {}}};
  std::vector<qv::Button*> buttons_;
};

}  // namespace chaos
