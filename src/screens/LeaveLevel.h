#pragma once
// What restarting a level in place and leaving it for the menu share, mid-volley included.

namespace qv {
class Engine;
}

/// Time runs again, the click plays, every pooled object goes back to its pool (so no ball stays
/// subscribed to the speed-up or the recall), the board container returns to the origin where every level
/// start expects it, and the speed-up is undone.
void LeaveLevel(qv::Engine& engine);
