#pragma once
// The one-time card that meets a piece the player has not seen before: the first level holding it opens
// a card with its picture and one line on what it does. Which pieces were shown is kept in the
// preference `DataString::pieceCards` (a bit per kind), so each card opens once per installation.

#include "game/DataString.h"
#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace qv {
class SceneObject;
class UiImage;
class UiLabel;
}  // namespace qv
class GameControll;

class NewPieceCard : public qv::Component {
 public:
  /// The pieces that have a card, in the order their bits are kept.
  enum class Kind {
    triangle,
    doubled,
    rowBomb,
    columnBomb,
    crossBomb,
    areaBomb,
    rowLaser,
    columnLaser,
    crossLaser,
    extraBall,
    rotator
  };
  static constexpr int kKinds = 11;
  /// The preference that keeps the kinds already shown.
  static constexpr const char* kShownKey = DataString::pieceCards;

  /// A kind's picture: a base and what is drawn over it (an empty sprite for nothing).
  struct Look {
    qv::Sprite base;
    qv::Sprite mark;
  };

  /// The card's panel.
  qv::SceneObject* panel = nullptr;
  qv::UiImage* picture = nullptr;
  qv::UiImage* pictureMark = nullptr;
  qv::UiLabel* txtName = nullptr;
  qv::UiLabel* txtLine = nullptr;
  /// Each kind's picture, by `Kind`.
  std::array<Look, kKinds> looks{};

  /// The kind a cell code places, if it has a card.
  static bool kindOf(std::int32_t code, Kind& kind);
  /// The name and the one line of a kind.
  static std::string_view nameOf(Kind kind);
  static std::string_view lineOf(Kind kind);

  /// The player has read the card (also the back key while it shows).
  void buttonGotIt();

  /// Once a level has started, opens the card of the first piece on its board the player has not met.
  void onUpdate() override;

 private:
  bool open(Kind kind);
  // The level start last looked at, in which scene.
  const GameControll* lookedAtGame_ = nullptr;
  int lookedAtLevel_ = 0;
  int statusUnder_ = 0;  // the back key's status the card took over
};
