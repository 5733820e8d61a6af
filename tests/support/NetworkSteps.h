#pragma once
// Steps engine frames while network answers come in: between frames the test waits for socket activity
// (bounded), never inside a frame, so a frame runs exactly as in the game.

#include "platform/net/HttpClient.h"
#include "support/EngineHarness.h"

#include <functional>

namespace qv::test {

/// Runs frames until `done()` holds, at most `maxFrames`, letting each wait up to 10 ms for the network.
inline bool stepUntilAnswered(EngineHarness& harness, HttpClient& http, const std::function<bool()>& done,
                              int maxFrames = 3000) {
  for (int i = 0; i < maxFrames && !done(); ++i) {
    http.waitForActivity(10);
    harness.step();
  }
  return done();
}

}  // namespace qv::test
