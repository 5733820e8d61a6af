#pragma once
// The hub of the game scene: the level being played, the board geometry, the cell list, the turn state,
// and the handlers of the play screen. Its methods are grouped by what they do across several files:
// level start and data (here), saving, score, aiming, the volley and the turn cycle.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {
class BoxCollider;
class Collider;
class LineRenderer;
class PhysicsMaterial;
class PointerArea;
class SceneObject;
class Slider;
class Transform;
class UiImage;
class UiLabel;
class WorldText;
}  // namespace qv
class BoardMotion;
class EffectStar;

/// The ray-cast result the aim keeps: hit flag, point and normal.
struct AimHit {
  /// The ray met a wall.
  bool hit = false;
  /// Where it met it.
  qv::Vec2 point;
  /// The wall's normal there.
  qv::Vec2 normal;
};

class GameControll : public qv::Component {
 public:
  /// A level's cells, shared between the controller and the pieces that clear them.
  using CellList = std::shared_ptr<std::vector<std::int32_t>>;

  // Scene references, set when the scene is built.
  /// The first level's hint, shown at its start and hidden by the first aim press.
  qv::SceneObject* tutorial = nullptr;
  /// The continue offer, closed when its video was watched.
  qv::SceneObject* panelContinue = nullptr;
  /// The marker where the aim ray meets a wall.
  qv::SceneObject* ballDim = nullptr;
  /// The speed-up badge, shown from the first doubling to the end of the volley.
  qv::SceneObject* x2 = nullptr;
  /// The danger warning; hidden at each shot, its holder shown again at a start and after a lift.
  qv::SceneObject* dangreous = nullptr;
  /// The score label.
  qv::UiLabel* txtScore = nullptr;
  /// The bounce material a slider aim sets to full bounce.
  qv::PhysicsMaterial* phyMaterial = nullptr;
  /// The first star on the star bar.
  EffectStar* effectStar1 = nullptr;
  /// The second star on the star bar.
  EffectStar* effectStar2 = nullptr;
  /// The third star on the star bar.
  EffectStar* effectStar3 = nullptr;
  /// The star bar, filled toward ratioScore.
  qv::UiImage* imgRunStar = nullptr;
  /// The end-of-level panel, for a win or a loss.
  qv::SceneObject* panelEndgame = nullptr;
  /// The box over the whole board: a block overlapping it keeps the level open.
  qv::BoxCollider* boxCheckAll = nullptr;
  /// The "Stage - N" label.
  qv::UiLabel* txtStage = nullptr;
  /// The aiming controls, shown while the turn is open.
  qv::SceneObject* groupShootBall = nullptr;
  /// The recall button, shown while a volley is in flight.
  qv::SceneObject* groupBallComeBack = nullptr;
  /// The pause panel.
  qv::SceneObject* panelPause = nullptr;
  /// The gap between columns, in world units.
  float Xspace = 0;
  /// The gap between rows, in world units.
  float Yspace = 0;
  /// The x of column 0, the rightmost.
  float Xstart = 4;
  /// The y of row 0, the bottom row of the window.
  float Ystart = -3.41f;
  /// The aim preview's first segment, from the launch point to the wall.
  qv::LineRenderer* lineRenderer1 = nullptr;
  /// The aim preview's second segment, the bounce off the wall.
  qv::LineRenderer* lineRenderer2 = nullptr;
  /// The wall layer's mask, for the ray of an aim frozen below the floor.
  std::uint32_t layerWall = 1u << 16;
  /// The ball picture on the launch point, with the count of balls to shoot.
  qv::SceneObject* ballImageStart = nullptr;
  /// The ball picture on the gathering point, with the count of balls home.
  qv::SceneObject* ballImageEnd = nullptr;
  /// The "xN" beside ballImageStart.
  qv::WorldText* txtSllBallStart = nullptr;
  /// The "xN" beside ballImageEnd.
  qv::WorldText* txtSllBallEnd = nullptr;
  /// The transparent area over the board that takes the drag aim.
  qv::PointerArea* touchArea = nullptr;
  /// Where the advances and the continue lift run, beyond the reach of a turn's end.
  BoardMotion* boardMotion = nullptr;

  // State.
  /// Where the next volley leaves from: where the first ball of the last one came home.
  qv::Vec2 posBallFirst;
  /// The balls of the volley in flight, fixed when it was fired.
  std::int32_t totalBallNow = 0;
  /// The turn is open: an aim may start and a release fires.
  bool endTurn = false;
  /// The aim slider under the board.
  qv::Slider* slider = nullptr;
  /// The level's two text lines as read: cell codes, then cell values.
  std::vector<std::string> valueData;
  /// The level's cell codes, nine a row from the bottom; the same list as keysDim.
  CellList keys;
  /// The cells' numbers, index for index with keys; the same list as valuesDim.
  CellList values;
  /// The world positions of the 81 window slots, row by row from the bottom.
  std::vector<qv::Vec2> posSpawnItem;
  /// Where the finger is during a drag aim.
  qv::Vec2 posHand;
  /// The aim, a unit vector; the volley's balls leave along it.
  qv::Vec2 direction;
  /// Where the finger points while the drag aim is frozen below the floor.
  qv::Vec2 directionOut;
  /// The preview's far end when the aim ray meets no wall.
  qv::Vec2 endLine;
  /// One board step: an advance moves the board down by it, a lift up by four.
  qv::Vec2 vectorUnit;
  /// A drag aim is in progress.
  bool down = false;
  /// How many cells of the list have come onto the board; the next row starts there.
  std::int32_t loaded = 0;
  /// A slider aim is in progress.
  bool shootBySlider = false;
  /// Where the volley in flight leaves from.
  qv::Vec2 posSpawnBall;
  /// The board container: the pieces stand in it and move with it.
  qv::Transform* ObjectPooling = nullptr;
  /// The points the next block destroyed earns; 10 more after each in a volley.
  std::int32_t baseScore = 10;
  /// The level's score so far.
  std::int32_t score = 0;
  /// The score of three stars.
  std::int32_t maxScore = 0;
  /// The blocks in the level's cell list as read.
  std::int32_t totalBricks = 0;
  /// The stars earned so far, 0 to 3.
  std::int32_t star = 0;
  /// The score's share of maxScore, where the star bar is heading.
  float ratioScore = 0;
  /// The volley is over: every ball has come home.
  bool ballEnd = false;
  /// Balls of the volley are still to leave.
  bool shotBall = false;
  /// The balls launched in this volley so far.
  std::int32_t ballShooted = 0;
  /// When the last ball left, in game seconds.
  float previousTime = 0;
  /// The aim ray's last hit.
  AimHit pointDim;
  /// The blocks the level-cleared test found on the board, kept so the test allocates nothing.
  std::vector<qv::Collider*> hits;
  /// Whether the cell list still held a block when CheckKeys last looked.
  bool checkKey = false;
  /// The board's advances this level, less four for each continue lift.
  std::int32_t slAdvance = 0;
  /// The saved game's cell-code line, as last written.
  std::string strKey;
  /// The saved game's cell-value line, as last written.
  std::string strValue;
  /// The star bar's fill at the first star, where its easing starts.
  float setFillAmountOneStar = 0;
  /// A level's cells are read and its play has begun; a quit or a pause credits no other level.
  bool levelStarted = false;

  // Class-wide: they live for the application run, across scene loads.
  /// The controller of the running game scene, or nullptr.
  static GameControll* instane;
  /// The balls of a volley in the level in play.
  static std::int32_t totalBall;
  /// The level in play; 0 until the run first starts one.
  static std::int32_t levelPlaying;
  /// Each level's starting ball count, from the ball-count asset.
  static std::vector<std::int32_t> startBalls;
  /// The cell codes of the level in play; the pieces clear theirs as they break.
  static CellList keysDim;
  /// The cell values of the level in play; a block writes its number as it is hit.
  static CellList valuesDim;
  /// Raised by the recall: every ball in play heads home.
  static qv::Event eventBallComeBack;
  /// Raised at each doubling of the balls' speed.
  static qv::Event eventX2;
  /// Starts of play in this run; an answer asked for in one attempt tells a later one by it.
  static std::uint32_t attempts;

  /// Starts with empty cell lists and the two text lines.
  GameControll();

  // Level start and level data.
  /// Starts the level in play again (retry, next level) or the saved game, on a still board.
  void StartPlay();
  /// Reads the level text of levelPlaying into valueData, keys and values.
  void LoadDataMap();
  /// Reads the saved game's cell lines into valueData, keys and values.
  void LoadDataMapPlaying();
  /// Parses valueData's code line into keys and counts its blocks.
  void GetDataKeys();
  /// Parses valueData's value line into values.
  void GetDataValues();
  /// Computes posSpawnItem from Xstart, Ystart and the gaps.
  void GetPositionSpawnItem();
  /// Sets checkKey: whether keysDim still holds a block.
  void CheckKeys();
  /// Whether no block is left on the board or in the cell list.
  bool levelCleared();
  /// Raises the unlocked level past this one and drops the saved game.
  void levelWon();

  // Board population.
  /// Places the list's first 81 cells on the window slots.
  void SpawnItemFirst();
  /// Places list indices `loaded` on at the top window row when that row belongs there (row `slAdvance` + 8);
  /// returns how many it took.
  int spawnNextRow();

  // Saved game.
  /// Writes the saved game from the current state; the store keeps it with the frame's other writes.
  void SaveGame();
  /// Rebuilds the board and the play state from the saved game, or starts a level afresh when it is refused.
  void LoadGame();
  /// The pause button, also the back key while playing: credits a cleared level, then pauses.
  void ButtonPause();

  // Score and stars.
  /// Credits a destroyed block: baseScore is added and grows by 10.
  void CalculateScore();
  /// Sets maxScore for levelPlaying.
  void CalculateMaxScore();
  /// Shows the score and lights the stars it has earned.
  void SetStar();

  // Aiming, bound to the board's touch area and the slider.
  /// A press on the board: starts a drag aim above the aim floor while the turn is open.
  void PointerDown();
  /// The finger moved: the aim follows it, or stays frozen while it points below the floor.
  void PointerDrag();
  /// The finger lifted: fires the volley when a drag aim is in progress.
  void PointerUp();
  /// The finger left the touch area: the drag aim is cancelled.
  void PointerExit();
  /// A press on the slider: starts a slider aim while the turn is open.
  void OnPointerDown();
  /// The slider moved: the aim follows its value.
  void ShootBallBySlider();
  /// The slider released: fires the volley when a slider aim is in progress.
  void OnPointerUp();
  /// The slider's press was taken away unreleased: the slider aim ends without a shot.
  void cancelSliderAim();

  // The volley.
  /// Launches the turn's balls one per physics step, more than 0.08 s apart.
  qv::Routine ShootBall();
  /// Speed-up chain, first look: doubles the balls' speed once fewer than 10 are in play.
  qv::Routine Duplicated(float time);
  /// Speed-up chain: the first doubling.
  qv::Routine DuplicatedReally(float time);
  /// Speed-up chain: the second doubling, once fewer than 5 balls are in play.
  qv::Routine Duplicated2(float time);
  /// Moves the next launch point to `pos` and shows the gathering-point ball there.
  void SetPosBallFirst(qv::Vec2 pos);
  /// Shows "x" and the count of balls home beside the gathering point.
  void SetTextBall();

  // The turn cycle.
  /// Switches the controls back, stops the turn's routines and decides between win and advance.
  void EndTurn();
  /// The level-cleared test after a turn: the win or a board advance.
  qv::Routine EndTurnWait();
  /// Moves the board down one step, brings in the next row, saves and reopens aiming; runs on boardMotion.
  qv::Routine AdvanceBoard();
  /// The recall button: no more balls leave and every ball in play goes home.
  void ButtonBallComeBack();
  /// A continue video was watched to the end: the board is lifted and play goes on.
  void FinishAds();
  /// The continue lift: the board rises four steps, aiming closed; runs on boardMotion.
  qv::Routine ObjectMoveUp();
  /// The continue offer was declined: the end panel shows the loss.
  void SkipAds();
  /// Moves the star bar toward ratioScore, a step per frame.
  qv::Routine RunLineStar();

  /// Registers instane, applies the sound setting and seeds the progress keys.
  void onCreated() override;
  /// Resumes the saved game or starts a level as the game scene opens.
  void onSceneStart() override;
  /// Clears instane and the pause's time scale.
  void onDestroyed() override;
  /// Quitting credits a cleared level; otherwise the saved game of the last turn stays.
  void onApplicationQuit() override;

 private:
  /// Starts levelPlaying afresh (or the playable level below it): ball count, cells, score and stars.
  void newLevelStart();
  /// The level-start glow at the world origin.
  void playStartEffect();
  /// Puts the launch point, the gathering point and the launch-point ball with its count at `at`.
  void setLaunchPoint(qv::Vec2 at);
  /// What every start of play ends with: the tutorial, the review prompt, the open turn, the save, the reports.
  void openPlay(bool atSceneStart);
  /// The playable level nearest below `level` when `level` cannot be played (logged), else `level`; a level
  /// past the last ball count stands for the last one.
  int playableLevel(int level) const;
  /// Puts the piece of list cell `listIndex` on window slot `slot`, with its number and list index.
  void placeCell(int listIndex, int slot);
  /// Sets the star bar's fill.
  void setStarBarFill(float fill);
  /// Shows the score in txtScore.
  void showScore();
  /// Shows levelPlaying in txtStage.
  void setStageLabel();
  /// Shows "x" and the ball count beside the launch-point ball.
  void showLaunchCount();
  /// Casts the aim ray along `aim` and redraws the preview; `mirrored` is the length of the second segment.
  void drawAim(qv::Vec2 aim, float mirrored);
  /// The launch-point ball and its count, shown by every aim press.
  void showLaunchPicture();
  /// Hides the preview lines and the aim marker.
  void hideAim();
  /// Closes the turn and starts the volley and the speed-up chain, while the turn is open.
  void fireVolley();
  /// Credits the win and opens the end panel.
  void win();
  /// Opens aiming at the end of a board move, unless a volley is still in flight or another move waits.
  void openAimingAtRest();
  /// The balls on the board now.
  int ballsInPlay();

  /// Kept, so counting the balls allocates nothing.
  std::vector<qv::SceneObject*> ballsScratch_;
  /// The ball-count asset as read at scene start.
  std::string ballStarting_;
};
