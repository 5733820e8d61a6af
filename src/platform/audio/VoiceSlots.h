#pragma once
// The voices of a device by id: an id is an index, and a freed voice is reused before one is added.
// `Voice` has a `bool open` member, false in a default Voice.

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace qv {

template <class Voice>
class VoiceSlots {
 public:
  /// Reserves a fresh voice and returns its id.
  int open() {
    auto freed = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.open; });
    if (freed == voices_.end()) freed = voices_.insert(voices_.end(), Voice{});
    *freed = Voice{};
    freed->open = true;
    return static_cast<int>(freed - voices_.begin());
  }
  /// Frees the voice, forgetting what it held.
  void close(int voice) {
    if (Voice* v = find(voice)) *v = Voice{};
  }
  /// The voice with that id, or nullptr for an id that is not open.
  Voice* find(int voice) { return const_cast<Voice*>(std::as_const(*this).find(voice)); }
  const Voice* find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].open) return nullptr;
    return &voices_[voice];
  }
  /// Every voice, freed ones included (they hold nothing).
  std::span<Voice> all() { return voices_; }

 private:
  std::vector<Voice> voices_;
};

}  // namespace qv
