#pragma once
// The game's scenes by the index they are registered and loaded under.

namespace sceneId {
enum : int {
  kBoot = 0,
  kGame = 1,
  kMenu = 2,
};
}  // namespace sceneId
