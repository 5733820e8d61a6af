#pragma once
// The run's settings file, read once at start, as an engine system: any part of the game reaches it with
// engine.system<AppSettings>()->values().

#include "platform/assets/Settings.h"
#include "platform/core/EngineSystem.h"

#include <utility>

namespace qv {

class AppSettings : public EngineSystem {
 public:
  explicit AppSettings(Settings values) : values_(std::move(values)) {}

  /// The settings of this run.
  const Settings& values() const { return values_; }

 private:
  Settings values_;
};

}  // namespace qv
