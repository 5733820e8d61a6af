#pragma once
// Which physics layers touch each other. Every pair touches until it is switched off.

#include <array>
#include <cstdint>

namespace qv {

class LayerMatrix {
 public:
  /// Number of layers, 0 to 31.
  static constexpr int kLayers = 32;

  LayerMatrix() { rows_.fill(~0u); }

  /// Whether colliders on layers `a` and `b` make contacts and trigger each other; false for unknown layers.
  bool collide(int a, int b) const { return valid(a) && valid(b) && ((rows_[a] >> b) & 1u) != 0; }
  /// The layers `layer` touches, one bit each; none for an unknown layer.
  std::uint32_t touching(int layer) const { return valid(layer) ? rows_[layer] : 0u; }
  /// Switches contacts between layers `a` and `b` on or off, both ways; unknown layers are ignored.
  void set(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    setBit(a, b, collide);
    setBit(b, a, collide);
  }
  /// Whether `layer` is one of the 32 layers.
  static constexpr bool valid(int layer) { return layer >= 0 && layer < kLayers; }

 private:
  void setBit(int row, int column, bool on) {
    const std::uint32_t bit = 1u << column;
    rows_[row] = on ? rows_[row] | bit : rows_[row] & ~bit;
  }

  std::array<std::uint32_t, kLayers> rows_{};
};

}  // namespace qv
