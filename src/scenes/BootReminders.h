#pragma once
// The boot scene's reminders: what the game says to a player who has been away, and when.

namespace qv {
class Engine;
}

/// Creates the "LocalNotifications" object with the game's reminders.
void buildReminders(qv::Engine& e);
