// Score and stars of the play screen: each destroyed block of a volley earns 10 more than the one before,
// and the star bar follows the score against the level's maximum.

#include "play/GameControll.h"

#include "pieces/EffectStar.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kFixedMaxima[] = {30, 60, 270, 550, 780};  // levels 1 to 5
constexpr float kFirstStarFill = 0.05f;

// The score of one volley that destroys `blocks` blocks: 10 + 20 + ... + 10 * blocks, held in 32 bits.
std::int32_t volleyScore(std::int64_t blocks) {
  const std::int64_t points = 5 * blocks * (blocks + 1);
  return static_cast<std::int32_t>(std::min<std::int64_t>(points, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void GameControll::CalculateScore() {
  // Saturating: a score never wraps round to a negative number, however long the volley.
  const auto sum = static_cast<std::int64_t>(score) + baseScore;
  score = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  baseScore = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{baseScore} + 10, std::numeric_limits<std::int32_t>::max()));
  SetStar();
}

void GameControll::CalculateMaxScore() {
  maxScore = 0;
  if (levelPlaying >= 1 && levelPlaying <= 5) {
    maxScore = kFixedMaxima[levelPlaying - 1];
  } else if (levelPlaying >= 6) {
    // Single precision on purpose: the level designer's table was made with it.
    const float x = static_cast<float>(totalBricks) * 0.5f + 2.0f;
    const std::int64_t blocks = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(x)));
    maxScore = volleyScore(blocks);
  }
}

void GameControll::SetStar() {
  // Without a maximum (no level could be played) the bar stays empty rather than dividing by zero.
  ratioScore = maxScore > 0 ? static_cast<float>(score) / static_cast<float>(maxScore) : 0.0f;
  showScore();
  if (score == 0) {
    for (EffectStar* icon : {effectStar1, effectStar2, effectStar3}) {
      if (icon) icon->Reset();
    }
    setFillAmountOneStar = 0;
  }
  if (score >= 10 && star <= 0) {
    if (effectStar1) effectStar1->Win();
    setFillAmountOneStar = kFirstStarFill;
    setStarBarFill(kFirstStarFill);
    star = 1;
  }
  // Truncated in single precision, like the maximum: 0.7 of 550 is 385, not 384.
  const auto secondStar = static_cast<std::int32_t>(static_cast<float>(maxScore) * 0.7f);
  if (score >= secondStar && star <= 1) {
    if (effectStar2) effectStar2->Win();
    star = 2;
    startRoutine(RunLineStar());
  }
  if (score >= maxScore && star <= 2) {
    if (effectStar3) effectStar3->Win();
    star = 3;
  }
  startRoutine(RunLineStar());
}

qv::Routine GameControll::RunLineStar() {
  if (!(ratioScore > setFillAmountOneStar) || !imgRunStar) co_return;
  const qv::Time& time = engine().time();
  // Eases toward the score's share; above the maximum the bar holds full and the routine goes on.
  while (imgRunStar->fillAmount() != ratioScore) {
    const float fill = imgRunStar->fillAmount();
    const float t = std::clamp(time.deltaTime(), 0.0f, 1.0f);
    imgRunStar->setFillAmount(fill + (ratioScore - fill) * t);
    co_await qv::NextFrame{};
  }
}

void GameControll::showScore() {
  if (!txtScore) return;
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, score).ptr;
  txtScore->setText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}
