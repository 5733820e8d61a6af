#include "screens/NewPieceCard.h"

#include "game/BackStatus.h"
#include "game/CellCode.h"
#include "game/Layout.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "screens/BackDeviceGame.h"

#include <string>

namespace {

// A card is for what the player sees now, not for rows still to come.
constexpr int kWindowCells = layout::kWindowCells;

struct KindText {
  std::string_view name;
  std::string_view line;
};
constexpr std::array<KindText, NewPieceCard::kKinds> kTexts{{
    {"TRIANGLE", "Its slope turns a ball aside"},
    {"DOUBLE BLOCK", "Its number counts double"},
    {"ROW BOMB", "Breaking it breaks its whole row"},
    {"COLUMN BOMB", "Breaking it breaks its whole column"},
    {"CROSS BOMB", "Breaking it breaks its row and column"},
    {"AREA BOMB", "Breaking it breaks every block around it"},
    {"ROW LASER", "A ball through it hits its whole row"},
    {"COLUMN LASER", "A ball through it hits its whole column"},
    {"CROSS LASER", "A ball through it hits its row and column"},
    {"EXTRA BALL", "Catch it for one more ball every volley"},
    {"ROTATOR", "It sends a ball off in a new direction"},
}};

}  // namespace

bool NewPieceCard::kindOf(std::int32_t code, Kind& kind) {
  switch (code) {
    case cellcode::kDoubled: kind = Kind::doubled; return true;
    case cellcode::kTriangleBottomLeft:
    case cellcode::kTriangleBottomRight:
    case cellcode::kTriangleTopRight:
    case cellcode::kTriangleTopLeft: kind = Kind::triangle; return true;
    case cellcode::kRowBomb: kind = Kind::rowBomb; return true;
    case cellcode::kColumnBomb: kind = Kind::columnBomb; return true;
    case cellcode::kCrossBomb: kind = Kind::crossBomb; return true;
    case cellcode::kAreaBomb: kind = Kind::areaBomb; return true;
    case cellcode::kRowLaser: kind = Kind::rowLaser; return true;
    case cellcode::kColumnLaser: kind = Kind::columnLaser; return true;
    case cellcode::kCrossLaser: kind = Kind::crossLaser; return true;
    case cellcode::kExtraBall: kind = Kind::extraBall; return true;
    case cellcode::kRotator: kind = Kind::rotator; return true;
    default: return false;
  }
}

std::string_view NewPieceCard::nameOf(Kind kind) { return kTexts[static_cast<std::size_t>(kind)].name; }
std::string_view NewPieceCard::lineOf(Kind kind) { return kTexts[static_cast<std::size_t>(kind)].line; }

void NewPieceCard::onUpdate() {
  const GameControll* game = GameControll::instane;
  if (!game || !game->levelStarted || !panel || panel->activeSelf() || !GameControll::keysDim) return;
  if (lookedAtGame_ == game && lookedAtLevel_ == GameControll::levelPlaying) return;
  const auto& codes = *GameControll::keysDim;
  const int shown = engine().prefs().getInt(kShownKey);
  for (std::size_t i = 0; i < codes.size() && i < kWindowCells; ++i) {
    Kind kind;
    if (kindOf(codes[i], kind) && !(shown & (1 << static_cast<int>(kind))) && open(kind)) return;
  }
  lookedAtGame_ = game;  // nothing new on this board
  lookedAtLevel_ = GameControll::levelPlaying;
}

bool NewPieceCard::open(Kind kind) {
  qv::Preferences& prefs = engine().prefs();
  prefs.setInt(kShownKey, prefs.getInt(kShownKey) | (1 << static_cast<int>(kind)));
  const Look& look = looks[static_cast<std::size_t>(kind)];
  if (picture) picture->setSprite(look.base);
  if (pictureMark) {
    pictureMark->setSprite(look.mark);
    pictureMark->object().setActive(look.mark.valid());
  }
  if (txtName) txtName->setText(std::string(nameOf(kind)));
  if (txtLine) txtLine->setText(std::string(lineOf(kind)));
  panel->setActive(true);
  // While the card shows, the back key closes it rather than pausing the game under it.
  if (BackDeviceGame::status != gameBack::kPieceCard) statusUnder_ = BackDeviceGame::status;
  BackDeviceGame::status = gameBack::kPieceCard;
  return true;
}

void NewPieceCard::buttonGotIt() {
  if (panel) panel->setActive(false);
  if (BackDeviceGame::status == gameBack::kPieceCard) BackDeviceGame::status = statusUnder_;
}
