#include "play/Score.h"

#include "game/PlayState.h"
#include "pieces/EffectStar.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kFixedMaxima[] = {30, 60, 270, 550, 780};  // levels 1 to 5
constexpr float kFirstStarFill = 0.05f;
constexpr std::int32_t kFirstStarScore = 10;

// The score of one volley that destroys `blocks` blocks: 10 + 20 + ... + 10 * blocks, held in 32 bits.
std::int32_t volleyScore(std::int64_t blocks) {
  const std::int64_t points = 5 * blocks * (blocks + 1);
  return static_cast<std::int32_t>(std::min<std::int64_t>(points, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void Score::creditBlock() {
  // Saturating: a score never wraps round to a negative number, however long the volley.
  const auto sum = static_cast<std::int64_t>(game_.score) + game_.baseScore;
  game_.score = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  game_.baseScore = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{game_.baseScore} + 10, std::numeric_limits<std::int32_t>::max()));
  showStars();
}

int Score::chain() const { return std::max(0, game_.baseScore / 10 - 1); }

void Score::setMaximum() {
  const int level = GameControll::levelPlaying;
  game_.maxScore = 0;
  if (level >= 1 && level <= 5) {
    game_.maxScore = kFixedMaxima[level - 1];
  } else if (level >= 6) {
    // Single precision on purpose: the level designer's table was made with it.
    const float x = static_cast<float>(game_.totalBricks) * 0.5f + 2.0f;
    const std::int64_t blocks = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(x)));
    game_.maxScore = volleyScore(blocks);
  }
}

void Score::showStars() {
  GameControll& g = game_;
  if (playState.mode.endless()) {  // a run has a score and no stars
    showScore();
    return;
  }
  // Without a maximum (no level could be played) the bar stays empty rather than dividing by zero.
  g.ratioScore = g.maxScore > 0 ? static_cast<float>(g.score) / static_cast<float>(g.maxScore) : 0.0f;
  showScore();
  if (g.score == 0) {
    for (EffectStar* icon : {g.effectStar1, g.effectStar2, g.effectStar3}) {
      if (icon) icon->Reset();
    }
    g.setFillAmountOneStar = 0;
  }
  if (g.score >= threshold(1) && g.star <= 0) {
    if (g.effectStar1) g.effectStar1->Win();
    g.setFillAmountOneStar = kFirstStarFill;
    setStarBarFill(kFirstStarFill);
    g.star = 1;
  }
  if (g.score >= threshold(2) && g.star <= 1) {
    if (g.effectStar2) g.effectStar2->Win();
    g.star = 2;
    g.startRoutine(easeStarBar());
  }
  if (g.score >= threshold(3) && g.star <= 2) {
    if (g.effectStar3) g.effectStar3->Win();
    g.star = 3;
  }
  g.startRoutine(easeStarBar());
}

std::int32_t Score::threshold(int stars) const {
  switch (stars) {
    case 1: return kFirstStarScore;
    // Truncated in single precision, like the maximum: 0.7 of 550 is 385, not 384.
    case 2: return static_cast<std::int32_t>(static_cast<float>(game_.maxScore) * 0.7f);
    default: return game_.maxScore;
  }
}

qv::Routine Score::easeStarBar() {
  GameControll& g = game_;
  if (!(g.ratioScore > g.setFillAmountOneStar) || !g.imgRunStar) co_return;
  const qv::Time& time = g.engine().time();
  // Eases toward the score's share; above the maximum the bar holds full and the routine goes on.
  while (g.imgRunStar->fillAmount() != g.ratioScore) {
    const float fill = g.imgRunStar->fillAmount();
    const float t = std::clamp(time.deltaTime(), 0.0f, 1.0f);
    g.imgRunStar->setFillAmount(fill + (g.ratioScore - fill) * t);
    co_await qv::NextFrame{};
  }
}

void Score::setStarBarFill(float fill) {
  if (game_.imgRunStar) game_.imgRunStar->setFillAmount(fill);
}

void Score::showScore() {
  if (!game_.txtScore) return;
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, game_.score).ptr;
  game_.txtScore->setText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}
