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
  const auto sum = static_cast<std::int64_t>(score) + baseScore;
  score = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  baseScore = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{baseScore} + 10, std::numeric_limits<std::int32_t>::max()));
  showStars();
}

int Score::chain() const { return std::max(0, baseScore / 10 - 1); }

void Score::setMaximum() {
  const int level = GameControll::levelPlaying;
  maxScore = 0;
  if (level >= 1 && level <= 5) {
    maxScore = kFixedMaxima[level - 1];
  } else if (level >= 6) {
    // Single precision on purpose: the level designer's table was made with it.
    const float x = static_cast<float>(game_.totalBricks) * 0.5f + 2.0f;
    const std::int64_t blocks = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(x)));
    maxScore = volleyScore(blocks);
  }
}

void Score::showStars() {
  GameControll& g = game_;
  if (playState.mode.endless()) {  // a run has a score and no stars
    showScore();
    return;
  }
  // Without a maximum (no level could be played) the bar stays empty rather than dividing by zero.
  ratioScore = maxScore > 0 ? static_cast<float>(score) / static_cast<float>(maxScore) : 0.0f;
  showScore();
  if (score == 0) {
    for (EffectStar* icon : {g.effectStar1, g.effectStar2, g.effectStar3}) {
      if (icon) icon->Reset();
    }
    setFillAmountOneStar = 0;
  }
  if (score >= threshold(1) && star <= 0) {
    if (g.effectStar1) g.effectStar1->Win();
    setFillAmountOneStar = kFirstStarFill;
    setStarBarFill(kFirstStarFill);
    star = 1;
  }
  if (score >= threshold(2) && star <= 1) {
    if (g.effectStar2) g.effectStar2->Win();
    star = 2;
    g.startRoutine(easeStarBar());
  }
  if (score >= threshold(3) && star <= 2) {
    if (g.effectStar3) g.effectStar3->Win();
    star = 3;
  }
  g.startRoutine(easeStarBar());
}

std::int32_t Score::threshold(int stars) const {
  switch (stars) {
    case 1: return kFirstStarScore;
    // Truncated in single precision, like the maximum: 0.7 of 550 is 385, not 384.
    case 2: return static_cast<std::int32_t>(static_cast<float>(maxScore) * 0.7f);
    default: return maxScore;
  }
}

qv::Routine Score::easeStarBar() {
  GameControll& g = game_;
  if (!(ratioScore > setFillAmountOneStar) || !g.imgRunStar) co_return;
  const qv::Time& time = g.engine().time();
  // Eases toward the score's share; above the maximum the bar holds full and the routine goes on.
  while (g.imgRunStar->fillAmount() != ratioScore) {
    const float fill = g.imgRunStar->fillAmount();
    const float t = std::clamp(time.deltaTime(), 0.0f, 1.0f);
    g.imgRunStar->setFillAmount(fill + (ratioScore - fill) * t);
    co_await qv::NextFrame{};
  }
}

void Score::setStarBarFill(float fill) {
  if (game_.imgRunStar) game_.imgRunStar->setFillAmount(fill);
}

void Score::showScore() {
  if (!game_.txtScore) return;
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, score).ptr;
  game_.txtScore->setText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}
