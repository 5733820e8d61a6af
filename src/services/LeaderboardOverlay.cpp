#include "services/LeaderboardOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/services/DesktopLeaderboard.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "sound/ControlSound.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {
constexpr qv::Color kOwnLine{1.0f, 0.8f, 0.15f, 0.9f};
constexpr qv::Color kOddLine{0.24f, 0.29f, 0.55f, 1};
constexpr qv::Color kEvenLine{0.2f, 0.25f, 0.49f, 1};
constexpr qv::Color kOwnText{0.12f, 0.1f, 0.2f, 1};
constexpr qv::Color kText{1, 1, 1, 1};
constexpr qv::Color kShadow{0, 0, 0, 0.4f};
constexpr qv::Color kNoShadow{0, 0, 0, 0};
constexpr qv::Vec2 kShadowOffset{3, -3};

// The name's first character (a whole UTF-8 sequence), upper-cased when it is a plain letter.
std::string initial(std::string_view name) {
  if (name.empty()) return "?";
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are counted in: a name starting
  // with a two-byte letter gives length 2.
  std::size_t length = 1;
  while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) ++length;
  std::string first(name.substr(0, length));
  // Only single bytes are upper-cased, as changing one byte of a longer sequence would corrupt it.
  // The unsigned cast is needed because toupper is undefined for negative values other than EOF.
  if (first.size() == 1) first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
  return first;
}
}  // namespace

void LeaderboardOverlay::onCreated() {
  service_ = engine().system<qv::DesktopLeaderboard>();
  if (service_) service_->setUi(this);
}

void LeaderboardOverlay::onDestroyed() {
  // Otherwise the service would keep a pointer to a destroyed overlay.
  if (service_) service_->setUi(nullptr);
}

void LeaderboardOverlay::signInAccept() {
  ControlSound::player().PlaySoundButton();
  if (service_) service_->answerSignIn(true);
}

void LeaderboardOverlay::signInDecline() {
  ControlSound::player().PlaySoundButton();
  if (service_) service_->answerSignIn(false);
}

void LeaderboardOverlay::leaderboardClose() {
  ControlSound::player().PlaySoundButton();
  if (service_) service_->closeBoard();
}

void LeaderboardOverlay::showSignIn(std::string_view name) {
  if (txtSignIn) txtSignIn->setText("Sign in as " + std::string(name));
  if (txtSignInInitial) txtSignInInitial->setText(initial(name));
  if (signInPanel) signInPanel->setActive(true);
}

void LeaderboardOverlay::hideSignIn() {
  if (signInPanel) signInPanel->setActive(false);
}

void LeaderboardOverlay::showBoard(const std::vector<qv::LeaderboardStore::Row>& rows, std::string_view player) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (!line.row) continue;
    line.row->setActive(i < rows.size());
    // Must come before the first use of rows[i], which does not exist for a spare line.
    if (i >= rows.size()) continue;
    // The player is recognised by name alone, so every row with that name is highlighted.
    const bool own = rows[i].name == player;
    const qv::Color text = own ? kOwnText : kText;
    if (line.backing) line.backing->setColor(own ? kOwnLine : (i % 2 ? kEvenLine : kOddLine));
    // Dark words on the gold line need no shadow.
    for (qv::UiLabel* label : {line.rank, line.name, line.level}) {
      if (label) label->setShadow(own ? kNoShadow : kShadow, kShadowOffset);
    }
    if (line.rank) {
      // The rank is just the position plus one, so the rows must arrive in ranking order, and
      // equal scores get different ranks.
      line.rank->setText(std::to_string(i + 1));
      line.rank->setColor(text);
    }
    if (line.name) {
      line.name->setText(rows[i].name);
      line.name->setColor(text);
    }
    if (line.level) {
      line.level->setText(std::to_string(rows[i].score));
      line.level->setColor(text);
    }
  }
  if (txtEmpty) txtEmpty->setActive(rows.empty());
  if (boardCard) {
    // At least one line's height is kept, so an empty board still has room for its message; 3 rows
    // on 10 lines count as 3, and 12 rows as 10.
    const std::size_t shown = std::max<std::size_t>(1, std::min(rows.size(), lines.size()));
    boardCard->setSizeDelta({boardCard->sizeDelta().x, cardBaseHeight + static_cast<float>(shown) * lineHeight});
  }
  // Shown last, once lines and card size are set.
  if (leaderboardScreen) leaderboardScreen->setActive(true);
}

void LeaderboardOverlay::hideBoard() {
  if (leaderboardScreen) leaderboardScreen->setActive(false);
}
