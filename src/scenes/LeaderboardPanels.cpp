#include "scenes/LeaderboardPanels.h"

#include "platform/assets/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "scenes/GameArt.h"
#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "services/GooglePlayServices.h"
#include "services/LeaderboardOverlay.h"

#include <string>

namespace {

using qv::Color;
using qv::Engine;
using qv::SceneObject;
using namespace panelkit;

constexpr int kCanvasOrder = 40;  // a system screen: over the scene's own panels and prompts
constexpr float kLineBorder = 16;
constexpr float kLineHeight = 86;
constexpr float kLineGap = 10;
constexpr float kBoardBase = 540;  // the title, the column heads and the close button

void buildSignIn(Engine& e, const GameArt& art, SceneObject& canvas, LeaderboardOverlay& overlay) {
  SceneObject& panel = panelRoot(e, canvas, "SignInPanel");
  SceneObject& box = card(e, art, panel, {0, 0}, {820, 800});
  text(e, box, "txtSignInTitle", {0.5f, 1}, {0, -95}, {700, 100}, "LEADERBOARD", 78, kGold);
  // The player's badge: their initial on a disc.
  SceneObject& badge = kit::element(e, "imgSignInBadge", box, {0.5f, 1}, {0, -240}, {140, 140});
  kit::image(badge, art.roundButton(), kBlue);
  overlay.txtSignInInitial = &text(e, badge, "txtSignInInitial", {0.5f, 0.5f}, {0, 4}, {110, 110}, "", 76);
  overlay.txtSignIn = &text(e, box, "txtSignIn", {0.5f, 1}, {0, -375}, {720, 80}, "Sign in as", 54);
  text(e, box, "txtSignInHint", {0.5f, 1}, {0, -445}, {720, 56}, "to post the level you reach", 40, kSoftText);
  wordButton(e, art, box, "SignInAccept", {0, 235}, {560, 150}, kGreen, "SIGN IN",
             [&overlay] { overlay.signInAccept(); });
  wordButton(e, art, box, "SignInDecline", {0, 95}, {420, 110}, kGrey, "NOT NOW",
             [&overlay] { overlay.signInDecline(); });
  overlay.signInPanel = &panel;
}

LeaderboardOverlay::Line boardLine(Engine& e, const GameArt& art, SceneObject& box, int index, float fromTop) {
  LeaderboardOverlay::Line line;
  const std::string n = std::to_string(index + 1);
  SceneObject& row = kit::element(e, "leaderboardRow" + n, box, {0.5f, 1}, {0, fromTop}, {800, kLineHeight});
  line.row = &row;
  line.backing = &kit::image(row, art.panel(), kCard);
  // A line is much wider than it is tall, 800 by 86, so the picture is sliced: the 16-unit border
  // keeps its shape and the middle stretches.
  line.backing->setSliced(kLineBorder);
  line.rank = &text(e, row, "txtRank" + n, {0, 0.5f}, {70, 2}, {90, 64}, n, 46);
  line.name = &text(e, row, "txtName" + n, {0, 0.5f}, {380, 2}, {480, 60}, "", 44);
  line.name->setAlignment(qv::TextAlignment::left);
  line.level = &text(e, row, "txtLevel" + n, {1, 0.5f}, {-90, 2}, {140, 64}, "", 46);
  row.setActive(false);
  return line;
}

void buildBoard(Engine& e, const GameArt& art, SceneObject& canvas, LeaderboardOverlay& overlay) {
  SceneObject& panel = panelRoot(e, canvas, "LeaderboardScreen");
  SceneObject& box =
      card(e, art, panel, {0, 0}, {900, kBoardBase + LeaderboardOverlay::kLines * (kLineHeight + kLineGap)});
  overlay.boardCard = box.getComponent<qv::RectTransform>();
  overlay.cardBaseHeight = kBoardBase;
  overlay.lineHeight = kLineHeight + kLineGap;
  text(e, box, "txtLeaderboardTitle", {0.5f, 1}, {0, -100}, {760, 110}, "LEADERBOARD", 88, kGold);
  text(e, box, "txtHeadRank", {0, 1}, {120, -215}, {90, 50}, "#", 38, kSoftText);
  text(e, box, "txtHeadName", {0, 1}, {430, -215}, {480, 50}, "PLAYER", 38, kSoftText)
      .setAlignment(qv::TextAlignment::left);
  text(e, box, "txtHeadLevel", {1, 1}, {-140, -215}, {160, 50}, "LEVEL", 38, kSoftText);
  for (int i = 0; i < LeaderboardOverlay::kLines; ++i) {
    overlay.lines[static_cast<std::size_t>(i)] =
        boardLine(e, art, box, i, -300 - static_cast<float>(i) * (kLineHeight + kLineGap));
  }
  SceneObject& empty = kit::element(e, "txtLeaderboardEmpty", box, {0.5f, 1}, {0, -300}, {760, 60});
  kit::label(empty, "No levels posted yet", 44, kSoftText);
  overlay.txtEmpty = &empty;
  wordButton(e, art, box, "LeaderboardClose", {0, 100}, {460, 130}, kBlue, "CLOSE",
             [&overlay] { overlay.leaderboardClose(); });
  overlay.leaderboardScreen = &panel;
}

}  // namespace

void buildLeaderboardPanels(Engine& e) {
  auto& services = e.createObject("GooglePlayServices").addComponent<GooglePlayServices>();
  // Without settings the id keeps the component's own initial value; with settings but no such
  // entry it becomes the empty string.
  if (const auto* settings = e.system<qv::AppSettings>()) {
    services.leaderboardId = settings->values().getString("leaderboard.id", "");
  }
  const GameArt* art = e.system<GameArt>();
  if (!art) return;  // no screen to draw on
  SceneObject& canvas = e.createObject("CanvasLeaderboard");
  canvas.addComponent<qv::Canvas>().setSortOrder(kCanvasOrder);
  // The overlay has to exist before the panels, because both builders write into its fields.
  auto& overlay = canvas.addComponent<LeaderboardOverlay>();
  buildSignIn(e, *art, canvas, overlay);
  buildBoard(e, *art, canvas, overlay);
}
