/*
 * Collects resets in one list and runs them in the order they were added.
 */
#include "platform/core/ResetRegistry.h"

#include <vector>

namespace qv {
namespace {
std::vector<std::function<void()>>& resets() {
  // Created on first use, so static initialisers elsewhere can register at any point.
  static std::vector<std::function<void()>> all;
  return all;
}
}  // namespace

void ResetRegistry::add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ResetRegistry::resetAll() {
  for (auto& reset : resets()) reset();
}

}  // namespace qv
