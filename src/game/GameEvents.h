#pragma once
// The game's notifications between its folders: a lower part raises, a higher one listens. Every raise is
// synchronous and calls its listeners in subscription order.

#include "platform/core/Event.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// A watched video's reward, offered to the level being played as the continue of its lost attempt.
struct ContinueClaim {
  /// Who pays, for the log.
  std::string_view source{};
  /// Whether the reward must have been asked for by the attempt being played.
  bool checkAsker = false;
  /// The attempt that asked for the reward; empty when nobody asked.
  std::optional<std::uint32_t> askedIn{};
  /// A level being played took the claim.
  bool answered = false;
  /// Why the continue was refused; nullptr when it was paid.
  const char* refused = nullptr;
};

/// A broken block, as the level being played scores it.
struct BlockBreak {
  /// The level being played counted the block.
  bool scored = false;
  /// What the block earned, before the chain moved on.
  std::int32_t points = 0;
};

/// A block took a hit, as the level being played tells it.
struct BlockHit {
  /// Blocks the volley has broken so far; 0 when no level is being played.
  int chain = 0;
};

struct GameEvents {
  /// The recall: every ball in play goes home.
  qv::Event ballComeBack;
  /// The speed-up: every ball in play doubles its speed.
  qv::Event x2;
  /// Raised right after a turn has ended.
  qv::Event endTurn;
  /// A block took a hit: the level being played tells the volley's chain.
  qv::Signal<BlockHit&> blockHit;
  /// A block was broken: the level being played scores it.
  qv::Signal<BlockBreak&> blockBroken;
  /// A continue was earned; the level being played answers the claim.
  qv::Signal<ContinueClaim&> continueEarned;
};

/// The run's events; a new run starts with no listeners.
extern GameEvents gameEvents;
