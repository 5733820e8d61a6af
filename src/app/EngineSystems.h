#pragma once
// The engine's subsystems in the order the frame needs them, shared by the application and the tests.

#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineSystem.h"
#include "platform/services/DesktopRewardedVideo.h"

#include <filesystem>
#include <memory>

namespace qv {

class Engine;
class RenderSystem;

struct SystemsSetup {
  std::filesystem::path fontPath;          ///< empty: the default font
  std::unique_ptr<AudioDevice> audio;      ///< the sound device
  std::unique_ptr<EngineSystem> script;    ///< scripted input, played before the screen UI sees input
  DesktopVideoSettings video;              ///< what the desktop rewarded video answers
};

/// Adds input, the rewarded video, physics, script, screen UI, drawing and sound; returns the render system.
RenderSystem& addEngineSystems(Engine& engine, SystemsSetup setup);

}  // namespace qv
