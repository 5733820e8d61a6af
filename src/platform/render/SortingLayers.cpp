/*
 * Keeps layer names in drawing order, so a name's index is its rank; each replacement or addition
 * raises the version, because ranks looked up earlier may have shifted.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace qv {

SortingLayers::SortingLayers() : names_{std::string(kDefault)} {}

void SortingLayers::set(std::vector<std::string> names) {
  names_ = std::move(names);
  // Inserting at the front moves each given name up one rank.
  if (find(kDefault) < 0) names_.insert(names_.begin(), std::string(kDefault));
  ++version_;
}

int SortingLayers::add(std::string name) {
  if (const int existing = find(name); existing >= 0) return existing;
  names_.push_back(std::move(name));
  ++version_;
  return static_cast<int>(names_.size()) - 1;
}

int SortingLayers::find(std::string_view name) const {
  const auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

}  // namespace qv
