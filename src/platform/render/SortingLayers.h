#pragma once
// The named sorting layers, back to front. A renderer on a later layer draws over one on an earlier layer,
// whatever their orders in layer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class SortingLayers {
 public:
  /// The layer every renderer starts on.
  static constexpr std::string_view kDefault = "Default";

  /// A table holding only "Default".
  SortingLayers();
  /// Replaces the table with `names`, back to front; "Default" goes first when it is missing.
  void set(std::vector<std::string> names);
  /// Adds a layer in front of all others (nothing when it exists); returns its rank.
  int add(std::string name);
  /// The drawing rank of a layer (0 is the back), or -1 when there's none by that name.
  int find(std::string_view name) const;
  /// The rank of "Default".
  int defaultRank() const { return find(kDefault); }
  /// The names, back to front.
  const std::vector<std::string>& names() const { return names_; }
  /// Grows with every change of the table, so renderers know when to look their layer up again.
  std::uint32_t version() const { return version_; }

 private:
  std::vector<std::string> names_;
  std::uint32_t version_ = 1;
};

}  // namespace qv
