#include "Life.h"

#include "Fingers.h"
#include "Invariants.h"
#include "game/Scenes.h"

#include "app/EngineSystems.h"
#include "platform/assets/Settings.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/StateDump.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Input.h"
#include "scenes/Game.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

namespace chaos {
namespace {

// No server to ask, so a seed plays the same everywhere; the network counts as up so videos and the
// rating prompt show.
constexpr const char* kSettings = R"({"networkReachable": true, "videoReadySeconds": 1, "videoPlaySeconds": 2,
                                      "reminders.enabled": false})";
// The time of day the first life starts at; later lives go on from where the last one stopped.
constexpr std::chrono::hours kFirstMorning{500000};

void write(int fd, const std::string& line) {
  std::string text = line + "\n";
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

[[noreturn]] void dieAfter(int fd, const Carry& carry) {
  write(fd, kCarryLine + carry.serialize());
  std::raise(SIGKILL);
  std::_Exit(1);
}

float frameSeconds(Pace pace, qv::Random& random) {
  switch (pace) {
    case Pace::fast: return 1.0f / 240.0f;
    case Pace::slow: return 1.0f / 15.0f;
    case Pace::uneven: {
      constexpr float kTimes[] = {1.0f / 240.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 0.25f};
      return kTimes[random.range(0, 6)];
    }
    case Pace::steady: break;
  }
  return 1.0f / 60.0f;
}

// The kill that lands after a frame's drawing: the frame's writes are still pending.
class MidFrameKill : public qv::EngineSystem {
 public:
  MidFrameKill(std::int64_t frame, const Invariants& invariants, int report)
      : frame_(frame), invariants_(invariants), report_(report) {}
  void onDraw(qv::Engine& engine) override {
    if (engine.time().frameCount() >= frame_) dieAfter(report_, invariants_.carry());
  }

 private:
  std::int64_t frame_;
  const Invariants& invariants_;
  int report_;
};

}  // namespace

int live(const LifePlan& plan, const Folders& folders, const Carry& carry, int report, std::int64_t traceFrom) {
  qv::ResetRegistry::resetAll();
  qv::EngineConfig config;
  config.dataDir = folders.data;
  config.assetsDir = folders.assets;
  config.seed = plan.seed;
  config.lockstep = true;
  qv::HeadlessBackend backend;
  qv::Engine engine(config);

  qv::SystemsSetup setup;
  setup.settings = qv::Settings::parse(kSettings, "chaos settings");
  setup.audio = std::make_unique<qv::HeadlessAudioDevice>(engine.time());
  const auto morning =
      std::chrono::system_clock::time_point(kFirstMorning) +
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(carry.seconds));
  setup.clock = [&engine, morning] {
    return morning + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(engine.time().unscaledTime()));
  };
  qv::RenderSystem& render = addEngineSystems(engine, std::move(setup));
  render.setBackend(&backend);
  Invariants invariants(carry);
  if (plan.ending == Ending::killMidFrame)
    engine.addSystem(std::make_unique<MidFrameKill>(plan.frames - 1, invariants, report));
  installGame(engine, GameLaunch{});
  engine.loadScene(sceneId::kBoot);

  Fingers fingers(plan.seed * 0x9E3779B97F4A7C15ull + 1);
  qv::Random pace(plan.seed + 7);
  auto* input = engine.system<qv::Input>();
  for (int frame = 0; frame < plan.frames; ++frame) {
    backend.pumpEvents(engine);
    fingers.play(engine);
    if (frame + 1 == plan.frames && plan.ending == Ending::quit && input) input->pushQuit();
    engine.frame(frameSeconds(plan.pace, pace));
    if (traceFrom >= 0 && invariants.carry().frame >= traceFrom) {
      std::fprintf(stderr, "frame %lld: %s\n", static_cast<long long>(invariants.carry().frame),
                   engine.state().line().c_str());
    }
    if (auto broken = invariants.afterFrame(engine)) {
      write(report, kFailLine + std::to_string(invariants.carry().frame - 1) + " " + *broken);
      return 3;
    }
    if (engine.quitRequested()) break;
  }
  if (plan.ending != Ending::quit) dieAfter(report, invariants.carry());
  engine.quit();
  if (auto broken = invariants.afterQuit(engine)) {
    write(report, kFailLine + std::to_string(invariants.carry().frame - 1) + " (at quit) " + *broken);
    return 3;
  }
  write(report, kCarryLine + invariants.carry().serialize());
  return 0;
}

}  // namespace chaos
