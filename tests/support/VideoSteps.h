#pragma once
// Puts the run's stand-in video in a test's hands: started and ready at once (or never ready, through the
// network check), each show answering one result on the next frame without the screen.

#include "platform/core/Engine.h"
#include "platform/net/NetworkReachability.h"
#include "platform/services/StandInRewardedVideo.h"

namespace qv::test {

/// Starts the stand-in; `ready` false makes the network unreachable, so no video is ever ready.
inline void useVideo(Engine& engine, bool ready, VideoResult result = VideoResult::finished) {
  auto& video = *engine.system<StandInRewardedVideo>();
  video.setSettings({0, 0, result});
  video.initialize("test", false);
  engine.system<NetworkReachability>()->setForced(ready);
}

}  // namespace qv::test
