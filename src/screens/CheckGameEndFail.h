#pragma once
// The danger line at the bottom of the board.

#include "platform/core/Component.h"

class CheckGameEndFail : public qv::Component {
 public:
  /// The continue has been used in this level attempt.
  static bool checkWatchedVideos;
};
