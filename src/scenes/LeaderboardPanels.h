#pragma once
// The leaderboard button's service object and the desktop leaderboard's sign-in question and board,
// on a canvas above every other panel of the scene.

namespace qv {
class Engine;
}

/// Builds "GooglePlayServices", "SignInPanel" and "LeaderboardScreen" into the scene being built.
void buildLeaderboardPanels(qv::Engine& e);
