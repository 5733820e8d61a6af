#pragma once
// What the device back key does: each panel sets its scene's status as it opens. Plain ints underneath,
// as tests and scripts read and set them by number.

/// The game scene's back-key status.
namespace gameBack {
enum : int {
  kPlaying = 0,
  kPromotion = 1,
  kPaused = 2,
  kEndPanel = 3,
  kContinueOffer = 4,
  kConfirmRetry = 5,
  kConfirmMenu = 6,
  kHowtoPlay = 7,
  kPieceCard = 8,
  kLevelEnding = 10,  // the level is ending or a video plays: back does nothing
};
}  // namespace gameBack

/// The main menu's back-key status.
namespace menuBack {
enum : int {
  kIdle = 0,
  kQuitConfirm = 1,
  kLinkOpened = 2,  // the more-games link or the promotion panel
};
}  // namespace menuBack
