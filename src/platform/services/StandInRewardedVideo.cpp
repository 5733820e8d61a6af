#include "platform/services/StandInRewardedVideo.h"

#include "platform/assets/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkReachability.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {
namespace {

float seconds(const Settings& settings, const char* key, float fallback) {
  const float value = settings.getFloat(key, fallback);
  // The finite test also turns away NaN and infinity, which would leave a video never ready or
  // never ending.
  if (std::isfinite(value) && value >= 0) return value;
  log("settings '", settings.file().string(), "': ", key, " must be 0 or more seconds; using ", fallback);
  return fallback;
}

}  // namespace

StandInVideoSettings StandInVideoSettings::fromSettings(const Settings& settings) {
  StandInVideoSettings out;
  out.readySeconds = seconds(settings, "videoReadySeconds", out.readySeconds);
  out.playSeconds = seconds(settings, "videoPlaySeconds", out.playSeconds);
  const std::string forced = settings.getString("videoForcedResult", "");
  if (forced.empty()) return out;
  out.forcedResult = videoResultNamed(forced);
  if (!out.forcedResult) {
    log("settings '", settings.file().string(), "': videoForcedResult \"", forced,
        "\" is not finished, skipped or failed; the video plays");
  }
  return out;
}

StandInRewardedVideo::StandInRewardedVideo(Engine& engine, StandInVideoSettings settings)
    : engine_(engine), settings_(settings), screen_(engine, [this] { skip(); }) {}

void StandInRewardedVideo::initialize(std::string_view gameId, bool) {
  if (startedAt_) return;
  gameId_ = gameId;
  startedAt_ = engine_.time().unscaledTime();
  readyAt_ = *startedAt_ + settings_.readySeconds;
}

bool StandInRewardedVideo::isReady() const {
  // readyAt_ is 0 before the start, so the time test alone would pass too early.
  return startedAt_ && engine_.time().unscaledTime() >= readyAt_ && canPlay();
}

bool StandInRewardedVideo::canPlay() const {
  if (showing()) return false;
  const auto* network = engine_.system<NetworkReachability>();
  // Without a reachability system the network counts as reachable.
  return !network || network->isReachable();
}

void StandInRewardedVideo::show(std::string_view, Done done) {
  if (isReady()) {
    play(std::move(done));
  } else {
    answers_.push_back({std::move(done), VideoResult::failed, engine_.time().frameCount()});
  }
}

void StandInRewardedVideo::play(Done done) {
  const std::int64_t frame = engine_.time().frameCount();
  if (!canPlay()) {
    answers_.push_back({std::move(done), VideoResult::failed, frame});
  } else if (settings_.forcedResult) {
    answers_.push_back({std::move(done), *settings_.forcedResult, frame});
  } else {
    done_ = std::move(done);
    shownAt_ = engine_.time().unscaledTime();
    screen_.open();
    screen_.showProgress(0.0f, static_cast<int>(std::ceil(settings_.playSeconds)));
    engine_.time().holdGameTime();
  }
}

void StandInRewardedVideo::skip() {
  if (showing()) end(VideoResult::skipped);
}

void StandInRewardedVideo::end(VideoResult result) {
  screen_.close();
  engine_.time().releaseGameTime();
  last_ = result;
  readyAt_ = engine_.time().unscaledTime() + settings_.readySeconds;
  // The callback may start another show, which sets done_ again. Moving it out first, after the
  // screen is closed and time released, keeps that new show intact.
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(result);
}

void StandInRewardedVideo::onInput(Engine& engine) {
  if (!answers_.empty()) {
    // Answers may ask for further shows; those wait for a later frame.
    std::vector<Answer> due;
    due.swap(answers_);
    const std::int64_t frame = engine.time().frameCount();
    for (Answer& answer : due) {
      // A show asked for in frame 7 stays queued through frame 7 and is answered in frame 8, so
      // done never runs inside show.
      if (answer.askedIn >= frame) {
        answers_.push_back(std::move(answer));
        continue;
      }
      last_ = answer.result;
      if (answer.done) answer.done(answer.result);
    }
  }
  if (!showing()) return;
  const double played = engine.time().unscaledTime() - shownAt_;
  // The tolerance accepts a sum of frame times that falls just short. A play time of 0 also ends
  // here, before the division below.
  if (played >= settings_.playSeconds - 1e-6) {
    end(VideoResult::finished);
    return;
  }
  const double left = settings_.playSeconds - played;
  // Rounds up, so 3.8 seconds left reads 4; the small subtraction keeps 3.0000001 from reading 4
  // as well.
  screen_.showProgress(static_cast<float>(played / settings_.playSeconds), static_cast<int>(std::ceil(left - 1e-6)));
}

}  // namespace qv
