#pragma once
// The game scene's controller, a facade over the parts that do the work. Its names are fixed: scripts, tests,
// the state line and saved games know its fields and methods by them, irregular spellings included, so they
// stay here letter for letter. Each part owns the state it works on; the facade's fields of that state are
// references bound to the part's own (`score` is `score_.score`), so the names read and write the part. The
// facade itself holds its inputs, the scene objects and settings the scene builder sets, and whether a
// level's play has begun. A part reads the inputs, and another part's state, through the facade or through
// the part it was handed.
//
//   LevelState  level data: playable levels and ball counts, the level text into the cell lists, the saved game
//   Board       the window slots, placing cells on them, the level-cleared test
//   Score       score, stars and the star bar
//   Aiming      the drag and slider aims and their preview; a release fires the volley
//   Volley      launch point, balls leaving, gathering point, speed-up chain, recall
//   TurnCycle   turn's end, win or board advance, the continue lift
//   EndlessRun  an endless run's rows, turn, bests and saved run, in place of the level data
//
// The facade starts play (a scene start, a retry, a resumed game) by calling the parts in order; each
// fixed-name method below is one call into its part. The parts' routines run on this component, so a
// turn's end (stopAllRoutines) stops them, except the board moves, which run on BoardMotion.

#include "game/GameEvents.h"
#include "game/Layers.h"
#include "game/Layout.h"
#include "game/PlayState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "play/Aiming.h"
#include "play/Board.h"
#include "play/EndlessRun.h"
#include "play/LevelState.h"
#include "play/Score.h"
#include "play/TurnCycle.h"
#include "play/Volley.h"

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

class GameControll : public qv::Component {
 private:
  // The parts come first: the references below are bound to their fields.
  /// Level data, ball counts and the saved game.
  LevelState levelState_{*this};
  /// The window slots and the pieces on them.
  Board board_{*this, levelState_};
  /// Score, stars and the star bar.
  Score score_{*this};
  /// The launch, the speed-up and the recall.
  Volley volley_{*this};
  /// The drag and slider aims.
  Aiming aiming_{*this, volley_};
  /// The turn's end, the advance, the win and the continue lift.
  TurnCycle turn_{*this, board_, levelState_};

 public:
  /// A level's cells, shared between the controller and the pieces that clear them.
  using CellList = ::CellList;

  // The facade's inputs: the scene objects the scene builder sets (ObjectPooling at the scene's start), which
  // the parts reach through it.
  // The panels and the stage label (the facade, TurnCycle).
  /// The first level's hint, shown at its start and hidden by the first aim press.
  qv::SceneObject* tutorial = nullptr;
  /// The continue offer, closed when its video was watched.
  qv::SceneObject* panelContinue = nullptr;
  /// The end-of-level panel, for a win or a loss.
  qv::SceneObject* panelEndgame = nullptr;
  /// The pause panel.
  qv::SceneObject* panelPause = nullptr;
  /// The "Stage - N" label.
  qv::UiLabel* txtStage = nullptr;
  // The score and the star bar (Score).
  /// The score label.
  qv::UiLabel* txtScore = nullptr;
  /// The first star on the star bar.
  EffectStar* effectStar1 = nullptr;
  /// The second star on the star bar.
  EffectStar* effectStar2 = nullptr;
  /// The third star on the star bar.
  EffectStar* effectStar3 = nullptr;
  /// The star bar, filled toward ratioScore.
  qv::UiImage* imgRunStar = nullptr;
  // The controls and the aim preview (Aiming; Volley and TurnCycle switch the controls).
  /// The aiming controls, shown while the turn is open.
  qv::SceneObject* groupShootBall = nullptr;
  /// The recall button, shown while a volley is in flight.
  qv::SceneObject* groupBallComeBack = nullptr;
  /// The transparent area over the board that takes the drag aim.
  qv::PointerArea* touchArea = nullptr;
  /// The aim slider under the board.
  qv::Slider* slider = nullptr;
  /// The aim preview's first segment, from the launch point to the wall.
  qv::LineRenderer* lineRenderer1 = nullptr;
  /// The aim preview's second segment, the bounce off the wall.
  qv::LineRenderer* lineRenderer2 = nullptr;
  /// The marker where the aim ray meets a wall.
  qv::SceneObject* ballDim = nullptr;
  /// The bounce material a slider aim sets to full bounce.
  qv::PhysicsMaterial* phyMaterial = nullptr;
  // The launch and gathering points and the speed-up badge (Volley).
  /// The ball picture on the launch point, with the count of balls to shoot.
  qv::SceneObject* ballImageStart = nullptr;
  /// The "xN" beside ballImageStart.
  qv::WorldText* txtSllBallStart = nullptr;
  /// The ball picture on the gathering point, with the count of balls home.
  qv::SceneObject* ballImageEnd = nullptr;
  /// The "xN" beside ballImageEnd.
  qv::WorldText* txtSllBallEnd = nullptr;
  /// The speed-up badge, shown from the first doubling to the end of the volley.
  qv::SceneObject* x2 = nullptr;
  // The board (Board, TurnCycle).
  /// The danger warning; hidden at each shot, its holder shown again at a start and after a lift.
  qv::SceneObject* dangreous = nullptr;
  /// The box over the whole board: a block overlapping it keeps the level open.
  qv::BoxCollider* boxCheckAll = nullptr;
  /// Where the advances and the continue lift run, beyond the reach of a turn's end.
  BoardMotion* boardMotion = nullptr;
  /// The board container: the pieces stand in it and move with it.
  qv::Transform* ObjectPooling = nullptr;

  // Scene settings, inputs too: the board's geometry and the wall layer.
  /// The gap between columns, in world units.
  float Xspace = 0;
  /// The gap between rows, in world units.
  float Yspace = 0;
  /// The x of column 0, the rightmost.
  float Xstart = layout::kXstart;
  /// The y of row 0, the bottom row of the window.
  float Ystart = layout::kYstart;
  /// The wall layer's mask, for the ray of an aim frozen below the floor.
  std::uint32_t layerWall = layers::maskOf(layers::kWall);

  // The facade's own state.
  /// A level's cells are read and its play has begun; a quit or a pause credits no other level.
  bool levelStarted = false;

  // The fixed names of the parts' state: each is the part's own field under the name scripts, tests and the
  // state line know.

  // Level data (LevelState).
  /// The level's two text lines as read: cell codes, then cell values.
  std::vector<std::string>& valueData = levelState_.valueData;
  /// The level's cell codes, nine a row from the bottom; the same list as keysDim.
  CellList& keys = levelState_.keys;
  /// The cells' numbers, index for index with keys; the same list as valuesDim.
  CellList& values = levelState_.values;
  /// The blocks in the level's cell list as read.
  std::int32_t& totalBricks = levelState_.totalBricks;
  /// Whether the cell list still held a block when CheckKeys last looked.
  bool& checkKey = levelState_.checkKey;
  /// The saved game's cell-code line, as last written.
  std::string& strKey = levelState_.strKey;
  /// The saved game's cell-value line, as last written.
  std::string& strValue = levelState_.strValue;

  // The board (Board; TurnCycle moves it).
  /// The world positions of the 81 window slots, row by row from the bottom.
  std::vector<qv::Vec2>& posSpawnItem = board_.posSpawnItem;
  /// How many cells of the list have come onto the board; the next row starts there.
  std::int32_t& loaded = board_.loaded;
  /// The board's advances this level, less four for each continue lift.
  std::int32_t& slAdvance = board_.slAdvance;
  /// One board step: an advance moves the board down by it, a lift up by four.
  qv::Vec2& vectorUnit = board_.vectorUnit;
  /// The blocks the level-cleared test found on the board, kept so the test allocates nothing.
  std::vector<qv::Collider*>& hits = board_.hits;

  // Score and stars (Score).
  /// The points the next block destroyed earns; 10 more after each in a volley.
  std::int32_t& baseScore = score_.baseScore;
  /// The level's score so far.
  std::int32_t& score = score_.score;
  /// The score of three stars.
  std::int32_t& maxScore = score_.maxScore;
  /// The stars earned so far, 0 to 3.
  std::int32_t& star = score_.star;
  /// The score's share of maxScore, where the star bar is heading.
  float& ratioScore = score_.ratioScore;
  /// The star bar's fill at the first star, where its easing starts.
  float& setFillAmountOneStar = score_.setFillAmountOneStar;

  // Aiming (Aiming).
  /// Where the finger is during a drag aim.
  qv::Vec2& posHand = aiming_.posHand;
  /// The aim from posBallFirst, along which the balls leave: unit length for a drag aim, not for a slider aim.
  qv::Vec2& direction = aiming_.direction;
  /// Where the finger points while the drag aim is frozen below the floor.
  qv::Vec2& directionOut = aiming_.directionOut;
  /// The preview's far end when the aim ray meets no wall.
  qv::Vec2& endLine = aiming_.endLine;
  /// A drag aim is in progress.
  bool& down = aiming_.down;
  /// A slider aim is in progress.
  bool& shootBySlider = aiming_.shootBySlider;
  /// The aim ray's last hit.
  AimHit& pointDim = aiming_.pointDim;

  // The volley (Volley).
  /// Where the next volley leaves from: where the first ball of the last one came home.
  qv::Vec2& posBallFirst = volley_.posBallFirst;
  /// The balls of the volley in flight, fixed when it was fired.
  std::int32_t& totalBallNow = volley_.totalBallNow;
  /// Where the volley in flight leaves from.
  qv::Vec2& posSpawnBall = volley_.posSpawnBall;
  /// Balls of the volley are still to leave.
  bool& shotBall = volley_.shotBall;
  /// The balls launched in this volley so far.
  std::int32_t& ballShooted = volley_.ballShooted;
  /// When the last ball left, in game seconds.
  float& previousTime = volley_.previousTime;
  /// Volleys fired in this attempt; a resumed game counts its earlier ones as one.
  std::int32_t& volleysThisAttempt = volley_.volleysThisAttempt;
  /// The volley is over: every ball has come home.
  bool& ballEnd = volley_.ballEnd;

  // The turn (TurnCycle).
  /// The turn is open: an aim may start and a release fires.
  bool& endTurn = turn_.endTurn;

  // Class-wide: they live for the application run, across scene loads. All but instane are names for the
  // shared play state and events of game/, which the lower folders reach without this class.
  /// The controller of the running game scene, or nullptr.
  static GameControll* instane;
  /// The balls of a volley in the level in play.
  static inline std::int32_t& totalBall = playState.totalBall;
  /// The level in play; 0 until the run first starts one.
  static inline std::int32_t& levelPlaying = playState.levelPlaying;
  /// Each level's starting ball count, from the ball-count asset.
  static inline std::vector<std::int32_t>& startBalls = playState.startBalls;
  /// The cell codes of the level in play; the pieces clear theirs as they break.
  static inline CellList& keysDim = playState.keysDim;
  /// The cell values of the level in play; a block writes its number as it is hit.
  static inline CellList& valuesDim = playState.valuesDim;
  /// Raised by the recall: every ball in play heads home.
  static inline qv::Event& eventBallComeBack = gameEvents.ballComeBack;
  /// Raised at each doubling of the balls' speed.
  static inline qv::Event& eventX2 = gameEvents.x2;
  /// Starts of play in this run; an answer asked for in one attempt tells a later one by it.
  static inline std::uint32_t& attempts = playState.attempts;

  // Starts of play (the facade's own), and level data (LevelState).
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
  /// Sets checkKey: whether keysDim still holds a block.
  void CheckKeys();
  /// Raises the unlocked level past this one and drops the saved game.
  void levelWon();

  // The board (Board).
  /// Computes posSpawnItem from Xstart, Ystart and the gaps.
  void GetPositionSpawnItem();
  /// Whether no block is left on the board or in the cell list.
  bool levelCleared();
  /// Places the list's first 81 cells on the window slots.
  void SpawnItemFirst();
  /// Places list indices `loaded` on at the top window row when that row belongs there (row `slAdvance` + 8);
  /// returns how many it took.
  int spawnNextRow();

  // Saved game (LevelState) and the pause.
  /// Writes the saved game from the current state; the store keeps it with the frame's other writes.
  void SaveGame();
  /// Rebuilds the board and the play state from the saved game, or starts a level afresh when it is refused.
  void LoadGame();
  /// The pause button, also the back key while playing: credits a cleared level, then pauses.
  void ButtonPause();

  // Score and stars (Score).
  /// Credits a destroyed block: baseScore is added and grows by 10.
  void CalculateScore();
  /// Sets maxScore for levelPlaying.
  void CalculateMaxScore();
  /// Shows the score and lights the stars it has earned.
  void SetStar();
  /// The score that earns `stars` (1 to 3) on this level.
  std::int32_t starThreshold(int stars) const;
  /// Blocks the volley has broken so far.
  int volleyChain() const;
  /// Moves the star bar toward ratioScore, a step per frame.
  qv::Routine RunLineStar();

  // Aiming, bound to the board's touch area and the slider (Aiming).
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

  // The volley (Volley).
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
  /// The recall button: no more balls leave and every ball in play goes home.
  void ButtonBallComeBack();

  // The turn cycle (TurnCycle).
  /// Switches the controls back, stops the turn's routines and decides between win and advance.
  void EndTurn();
  /// The level-cleared test after a turn: the win or a board advance.
  qv::Routine EndTurnWait();
  /// Moves the board down one step, brings in the next row, saves and reopens aiming; runs on boardMotion.
  qv::Routine AdvanceBoard();
  /// A continue video was watched to the end: the board is lifted and play goes on.
  void FinishAds();
  /// The continue lift: the board rises four steps, aiming closed; runs on boardMotion.
  qv::Routine ObjectMoveUp();
  /// The continue offer was declined: the end panel shows the loss.
  void SkipAds();

  /// The endless run, while the play mode is endless.
  EndlessRun& endlessRun() { return endless_; }
  const EndlessRun& endlessRun() const { return endless_; }

  /// Registers instane with its subscriptions, applies the sound setting and seeds the progress keys.
  void onCreated() override;
  /// Resumes the saved game or starts a level as the game scene opens.
  void onSceneStart() override;
  /// Clears instane with its subscriptions, and the pause's time scale.
  void onDestroyed() override;
  /// Quitting credits a cleared level; otherwise the saved game of the last turn stays.
  void onApplicationQuit() override;

 private:
  /// The start of every attempt: time runs, the turn's counters and the star bar are reset, the start sound.
  void beginAttempt();
  /// Starts levelPlaying afresh (or the playable level below it): ball count, cells, score and stars.
  void newLevelStart();
  /// Starts an endless run (the saved one when `mayResume` and there is one): its cells, balls and score.
  void endlessStart(bool mayResume);
  /// Puts the cells read on the board and sets the maximum and the stars: the end of every level start.
  void layBoard();
  /// What every start of play ends with: the tutorial, the review prompt, the open turn, the save, the reports.
  void openPlay(bool atSceneStart);
  /// The level-start glow at the world origin.
  void playStartEffect();
  /// Shows levelPlaying in txtStage.
  void setStageLabel();
  /// Credits the win of a started level whose board is clear, even with balls still in flight.
  void creditClearedLevel();

  /// While this is instane: its subscriptions to the hit and broken blocks and the continues earned.
  qv::Event::Token blockHitToken_ = 0;
  qv::Event::Token blockBrokenToken_ = 0;
  qv::Event::Token continueToken_ = 0;
  /// The endless run: rows, turn, bests and its saved run.
  EndlessRun endless_{*this};
};
