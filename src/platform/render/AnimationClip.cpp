#include "platform/render/AnimationClip.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace qv {

AnimationClip::AnimationClip(std::string name, bool loop) : name_(std::move(name)), loop_(loop) {}

void AnimationClip::extend(float time) {
  // Once length() has been called the length stays fixed, whether keys and events are added before
  // or after that call.
  if (!lengthSet_) length_ = std::max(length_, time);
}

AnimationClip& AnimationClip::track(AnimatedProperty property, std::vector<Keyframe> keys, std::string target) {
  if (keys.empty()) {
    log("AnimationClip '", name_, "': a track without keys was left out");
    return *this;
  }
  // Keys at the same time keep their given order, so two of them between other keys make a jump:
  // from that time on sample() uses the later one.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  extend(keys.back().time);
  tracks_.push_back({std::move(target), property, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::pairOfTracks(AnimatedProperty x, AnimatedProperty y,
                                           const std::vector<std::pair<float, Vec2>>& keys, const std::string& target) {
  std::vector<Keyframe> xs, ys;
  for (const auto& [time, value] : keys) {
    xs.push_back({time, value.x});
    ys.push_back({time, value.y});
  }
  track(x, std::move(xs), target);
  return track(y, std::move(ys), target);
}

AnimationClip& AnimationClip::position(const std::vector<std::pair<float, Vec2>>& keys, const std::string& target) {
  return pairOfTracks(AnimatedProperty::positionX, AnimatedProperty::positionY, keys, target);
}

AnimationClip& AnimationClip::scale(const std::vector<std::pair<float, Vec2>>& keys, const std::string& target) {
  return pairOfTracks(AnimatedProperty::scaleX, AnimatedProperty::scaleY, keys, target);
}

AnimationClip& AnimationClip::color(const std::vector<std::pair<float, Color>>& keys, const std::string& target) {
  std::vector<Keyframe> r, g, b, a;
  for (const auto& [time, value] : keys) {
    r.push_back({time, value.r});
    g.push_back({time, value.g});
    b.push_back({time, value.b});
    a.push_back({time, value.a});
  }
  track(AnimatedProperty::colorR, std::move(r), target);
  track(AnimatedProperty::colorG, std::move(g), target);
  track(AnimatedProperty::colorB, std::move(b), target);
  return track(AnimatedProperty::alpha, std::move(a), target);
}

AnimationClip& AnimationClip::event(float time, std::function<void()> call) {
  extend(time);
  events_.push_back({time, std::move(call)});
  // Sorting after each addition keeps the list in time order; events at the same time stay in the
  // order they were added.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return *this;
}

AnimationClip& AnimationClip::then(std::string nextState) {
  next_ = std::move(nextState);
  return *this;
}

AnimationClip& AnimationClip::length(float seconds) {
  length_ = std::max(seconds, 0.0f);
  lengthSet_ = true;
  return *this;
}

float AnimationClip::sample(const AnimationTrack& track, float time) {
  const std::vector<Keyframe>& keys = track.keys;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *after;
  const Keyframe& a = *(after - 1);
  if (track.property == AnimatedProperty::active || b.time <= a.time) return a.value;
  return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

}  // namespace qv
