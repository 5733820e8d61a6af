#include "platform/render/ClipPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr int kMaxPassesPerAdvance = 64;  // a huge step wraps instead of calling events thousands of times

// An empty path gives the root itself; "a/b" looks up a, then b from there, and a missing child
// ends the walk with null.
SceneObject* findPath(SceneObject& root, const std::string& path) {
  SceneObject* at = &root;
  std::size_t begin = 0;
  while (at && begin < path.size()) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    at = at->findChild(std::string_view(path).substr(begin, end - begin));
    begin = end + 1;
  }
  return at;
}

void setColorChannel(SceneObject& object, AnimatedProperty property, float value) {
  for (const auto& component : object.components()) {
    auto* renderer = SceneObject::as<Renderer>(component.get());
    if (!renderer) continue;
    Color c = renderer->color();
    switch (property) {
      case AnimatedProperty::colorR: c.r = value; break;
      case AnimatedProperty::colorG: c.g = value; break;
      case AnimatedProperty::colorB: c.b = value; break;
      default: c.a = value; break;
    }
    renderer->setColor(c);
  }
}

void applyValue(SceneObject& object, AnimatedProperty property, float value) {
  Transform& t = object.transform();
  switch (property) {
    case AnimatedProperty::positionX: {
      Vec3 p = t.localPosition();
      p.x = value;
      t.setLocalPosition(p);
      break;
    }
    case AnimatedProperty::positionY: {
      Vec3 p = t.localPosition();
      p.y = value;
      t.setLocalPosition(p);
      break;
    }
    case AnimatedProperty::scaleX: {
      Vec3 s = t.localScale();
      s.x = value;
      t.setLocalScale(s);
      break;
    }
    case AnimatedProperty::scaleY: {
      Vec3 s = t.localScale();
      s.y = value;
      t.setLocalScale(s);
      break;
    }
    case AnimatedProperty::rotation: {
      Vec3 e = t.localEulerAngles();
      e.z = value;
      t.setLocalEulerAngles(e);
      break;
    }
    case AnimatedProperty::colorR:
    case AnimatedProperty::colorG:
    case AnimatedProperty::colorB:
    case AnimatedProperty::alpha: setColorChannel(object, property, value); break;
    case AnimatedProperty::active:
      // The track is sampled on each advance, so setActive is called just when the state flips;
      // 0.5 counts as on.
      if (object.activeSelf() != (value >= 0.5f)) object.setActive(value >= 0.5f);
      break;
  }
}

}  // namespace

void ClipPlayer::start(const AnimationClip& clip, SceneObject& root, bool loop, float time) {
  ++generation_;
  clip_ = &clip;
  loop_ = loop;
  finished_ = false;
  // start fires no events itself; this makes the first advance include those exactly at the start
  // time.
  fresh_ = true;
  passes_ = 0;
  const float length = clip.length();
  time_ = length > 0 ? std::clamp(time, 0.0f, length) : 0;
  targets_.clear();
  for (const AnimationTrack& track : clip.tracks()) {
    SceneObject* target = findPath(root, track.target);
    if (!target) log("Animation '", clip.name(), "' on '", root.name(), "': no object '", track.target, "'");
    targets_.push_back(target);
  }
  apply();
}

void ClipPlayer::stop() {
  ++generation_;
  clip_ = nullptr;
  targets_.clear();
}

float ClipPlayer::normalizedTime() const {
  if (!clip_) return 0;
  const float length = clip_->length();
  if (length <= 0) return finished_ ? 1.0f : passes_;
  // A looping clip two passes in, at 0.3 of its length, gives 2.3.
  return passes_ + time_ / length;
}

void ClipPlayer::apply() {
  const std::vector<AnimationTrack>& tracks = clip_->tracks();
  for (std::size_t i = 0; i < tracks.size() && i < targets_.size(); ++i) {
    if (targets_[i]) applyValue(*targets_[i], tracks[i].property, AnimationClip::sample(tracks[i], time_));
  }
}

bool ClipPlayer::fireEvents(float from, float to, bool includeFrom) {
  const std::uint32_t playing = generation_;
  for (const AnimationEvent& event : clip_->events()) {
    // Leaving out the start avoids repeats: an event at 0.5 fires in the step 0.4 to 0.5 and not
    // again in 0.5 to 0.6.
    const bool passed = (includeFrom ? event.time >= from : event.time > from) && event.time <= to;
    if (!passed || !event.call) continue;
    event.call();
    if (generation_ != playing) return false;
  }
  return true;
}

int ClipPlayer::advance(float seconds) {
  if (!clip_ || finished_) return 0;
  const std::uint32_t playing = generation_;
  const float length = clip_->length();
  float from = time_;
  bool includeFrom = fresh_;
  fresh_ = false;
  float to = time_ + std::max(seconds, 0.0f);
  int ends = 0;
  // A clip without length cannot wrap, so it ends once, on the first advance, even when looping.
  if (!loop_ || length <= 0) {
    if (to >= length) {
      to = length;
      finished_ = true;
      ends = 1;
    }
    time_ = to;
    apply();
    if (generation_ != playing) return 0;
    return fireEvents(from, to, includeFrom) ? ends : 0;
  }
  // With length 0.5 the limit is 32 seconds: 40.2 becomes 0.2, and the passes cut away add nothing
  // to passes_ or the returned count.
  if (to >= length * kMaxPassesPerAdvance) to = std::fmod(to, length);
  // With length 1, from 0.8 and to 2.3, this fires the events in 0.8 to 1, then 0 to 1, and leaves
  // 0.3 and two ends. The pose is applied once, after the loop.
  while (to >= length) {
    time_ = length;
    if (!fireEvents(from, length, includeFrom)) return ends;
    to -= length;
    from = 0;
    includeFrom = true;
    passes_ += 1;
    ++ends;
  }
  time_ = to;
  apply();
  if (generation_ != playing) return ends;
  fireEvents(from, to, includeFrom);
  return ends;
}

}  // namespace qv
