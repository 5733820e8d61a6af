#pragma once
// The objects of the play screen's feedback: the rising points of broken blocks and the chain counter.

namespace qv {
class Engine;
class SceneObject;
}  // namespace qv
class GameControll;
class ScorePopups;

/// The rising points, made once as children of `owner` (a survivor, so they outlive the scene).
ScorePopups& buildScorePopups(qv::Engine& e, qv::SceneObject& owner);

/// The chain counter over the top of the board, counting `game`'s volleys.
void buildChainCounter(qv::Engine& e, GameControll& game);
