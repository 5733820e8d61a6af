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
  bool hit = false;
  qv::Vec2 point;
  qv::Vec2 normal;
};

class GameControll : public qv::Component {
 public:
  using CellList = std::shared_ptr<std::vector<std::int32_t>>;

  // Scene references, set when the scene is built.
  qv::SceneObject* tutorial = nullptr;
  qv::SceneObject* panelContinue = nullptr;
  qv::SceneObject* ballDim = nullptr;
  qv::SceneObject* x2 = nullptr;
  qv::SceneObject* dangreous = nullptr;
  qv::UiLabel* txtScore = nullptr;
  qv::PhysicsMaterial* phyMaterial = nullptr;
  EffectStar* effectStar1 = nullptr;
  EffectStar* effectStar2 = nullptr;
  EffectStar* effectStar3 = nullptr;
  qv::UiImage* imgRunStar = nullptr;
  qv::SceneObject* panelEndgame = nullptr;
  qv::BoxCollider* boxCheckAll = nullptr;
  qv::UiLabel* txtStage = nullptr;
  qv::SceneObject* groupShootBall = nullptr;
  qv::SceneObject* groupBallComeBack = nullptr;
  qv::SceneObject* panelPause = nullptr;
  float Xspace = 0;
  float Yspace = 0;
  float Xstart = 4;
  float Ystart = -3.41f;
  qv::LineRenderer* lineRenderer1 = nullptr;
  qv::LineRenderer* lineRenderer2 = nullptr;
  std::uint32_t layerWall = 1u << 16;
  qv::SceneObject* ballImageStart = nullptr;
  qv::SceneObject* ballImageEnd = nullptr;
  qv::WorldText* txtSllBallStart = nullptr;
  qv::WorldText* txtSllBallEnd = nullptr;
  /// The transparent area over the board that takes the drag aim.
  qv::PointerArea* touchArea = nullptr;
  /// Where the advances and the continue lift run, beyond the reach of a turn's end.
  BoardMotion* boardMotion = nullptr;

  // State.
  qv::Vec2 posBallFirst;
  std::int32_t totalBallNow = 0;
  bool endTurn = false;
  qv::Slider* slider = nullptr;
  std::vector<std::string> valueData;
  CellList keys;
  CellList values;
  std::vector<qv::Vec2> posSpawnItem;
  qv::Vec2 posHand;
  qv::Vec2 direction;
  qv::Vec2 directionOut;
  qv::Vec2 endLine;
  qv::Vec2 vectorUnit;
  bool down = false;
  std::int32_t loaded = 0;
  bool shootBySlider = false;
  qv::Vec2 posSpawnBall;
  qv::Transform* ObjectPooling = nullptr;
  std::int32_t baseScore = 10;
  std::int32_t score = 0;
  std::int32_t maxScore = 0;
  std::int32_t totalBricks = 0;
  std::int32_t star = 0;
  float ratioScore = 0;
  bool ballEnd = false;
  bool shotBall = false;
  std::int32_t ballShooted = 0;
  float previousTime = 0;
  AimHit pointDim;
  std::vector<qv::Collider*> hits;
  bool checkKey = false;
  std::int32_t slAdvance = 0;
  std::string strKey;
  std::string strValue;
  float setFillAmountOneStar = 0;
  /// A level's cells are read and its play has begun; a quit or a pause credits no other level.
  bool levelStarted = false;

  // Class-wide: they live for the application run, across scene loads.
  static GameControll* instane;
  static std::int32_t totalBall;
  static std::int32_t levelPlaying;
  static std::vector<std::int32_t> startBalls;
  static CellList keysDim;
  static CellList valuesDim;
  static qv::Event eventBallComeBack;
  static qv::Event eventX2;
  /// Starts of play in this run; an answer asked for in one attempt tells a later one by it.
  static std::uint32_t attempts;

  GameControll();

  // Level start and level data.
  void StartPlay();
  void LoadDataMap();
  void LoadDataMapPlaying();
  void GetDataKeys();
  void GetDataValues();
  void GetPositionSpawnItem();
  void CheckKeys();
  /// Whether no block is left on the board or in the cell list.
  bool LevelCleared();
  /// Raises the unlocked level past this one and drops the saved game.
  void LevelWon();

  // Board population.
  void SpawnItemFirst();
  /// Places list indices `loaded` on at the top window row when that row belongs there (row `slAdvance` + 8);
  /// returns how many it took.
  int SpawnNextRow();

  // Saved game.
  /// Writes the saved game from the current state; the store keeps it with the frame's other writes.
  void SaveGame();
  /// Rebuilds the board and the play state from the saved game, or starts a level afresh when it is refused.
  void LoadGame();
  /// The pause button, also the back key while playing: credits a cleared level, then pauses.
  void ButtonPause();

  // Score and stars.
  void CalculateScore();
  void CalculateMaxScore();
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

  void onCreated() override;
  void onSceneStart() override;
  void onDestroyed() override;
  /// Quitting credits a cleared level; otherwise the saved game of the last turn stays.
  void onApplicationQuit() override;

 private:
  void NewLevelStart();
  /// The level-start glow at the world origin.
  void playStartEffect();
  /// Puts the launch point, the gathering point and the launch-point ball with its count at `at`.
  void setLaunchPoint(qv::Vec2 at);
  void CommonTail(bool atSceneStart);
  /// The playable level nearest below `level` when `level` cannot be played (logged), else `level`; a level
  /// past the last ball count stands for the last one.
  int PlayableLevel(int level) const;
  void placeCell(int listIndex, int slot);
  void setStarBarFill(float fill);
  /// Shows the score in txtScore.
  void showScore();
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
  void win();
  /// Opens aiming at the end of a board move, unless a volley is still in flight or another move waits.
  void openAimingAtRest();
  int ballsInPlay();

  std::vector<qv::SceneObject*> ballsScratch_;  // kept, so counting the balls allocates nothing

  std::string ballStarting_;  // the ball-count asset as read at scene start
};
