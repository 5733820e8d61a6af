#pragma once
// The engine's subsystems in the order the frame needs them, shared by the application and the tests.

#include "platform/assets/Settings.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineSystem.h"
#include "platform/services/WallClock.h"

#include <memory>

namespace qv {

class Engine;
class RenderSystem;

struct SystemsSetup {
  Settings settings;                        ///< the run's settings file, reachable as the AppSettings system
  std::unique_ptr<AudioDevice> audio;       ///< the sound device
  std::unique_ptr<EngineSystem> script;     ///< scripted input, played before the screen UI sees input
  bool openLinks = false;                   ///< links go to the system's browser; otherwise they are only logged
  std::unique_ptr<EngineSystem> analytics;  ///< an analytics provider (an AnalyticsLog); empty: the desktop one
  WallClock clock;                          ///< the time of day services see; empty: the system's
  bool showNotifications =
      false;  ///< a reminder falling due also goes to the desktop's notifications; else only logged
};

/// Adds the settings, input, HTTP, the URL opener, analytics, the remote configuration, the
/// network check, local notifications, both rewarded-video providers, physics, script, the leaderboard,
/// screen UI, drawing and sound; returns the render system.
RenderSystem& addEngineSystems(Engine& engine, SystemsSetup setup);

}  // namespace qv
