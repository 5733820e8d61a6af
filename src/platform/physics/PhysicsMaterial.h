#pragma once
// Bounciness and friction shared by colliders. The solver reads them every step, so a change reaches
// every collider that shares the material, contacts already touching included.

#include <cmath>

namespace qv {

class PhysicsMaterial {
 public:
  /// Friction used where a collider has no material.
  static constexpr float kDefaultFriction = 0.4f;

  explicit PhysicsMaterial(float bounciness = 0.0f, float friction = kDefaultFriction)
      : bounciness_(sanitized(bounciness)), friction_(sanitized(friction)) {}

  /// 0 keeps no speed along the contact normal, 1 keeps all of it; two colliders bounce with the larger value.
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness) { bounciness_ = sanitized(bounciness); }
  /// Coulomb friction; two colliders rub with the geometric mean of theirs.
  float friction() const { return friction_; }
  void setFriction(float friction) { friction_ = sanitized(friction); }

 private:
  // Negative or non-finite values would make the solver add energy or produce NaNs.
  static float sanitized(float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; }

  float bounciness_;
  float friction_;
};

}  // namespace qv
