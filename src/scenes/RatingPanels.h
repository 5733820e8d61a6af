#pragma once
// The store prompts: the rating prompt ("ReviewClickWindow") and the redirect pop-up ("redirectPopUp"),
// each on a canvas of its own above every other panel of its scene.

namespace qv {
class Engine;
}
class GameArt;

/// Builds the rating prompt, hidden, with its rate button ("ReviewWindow") and Not now ("ReviewClose").
void buildRatingPrompt(qv::Engine& e, const GameArt& art);
/// Builds the redirect pop-up, hidden, with its store button ("Redirect") and close ("RedirectClose");
/// `show` makes it open at scene start.
void buildRedirectPopUp(qv::Engine& e, const GameArt& art, bool show);
