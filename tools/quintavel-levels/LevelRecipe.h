#pragma once
// A level's recipe: everything the generator needs to make the same level text again. Recipes are JSON
// files kept beside the level texts (levels/mapdata<N>.recipe.json); a key left out takes its default.
//
//   seed        random seed of this level (any 64-bit number)
//   rows        rows of the level: the window's 9 and any waiting above it (1 to 60)
//   emptyBelow  empty rows at the foot of the window (0 to 8): turns the player has before the first row
//   pattern     where blocks may stand: scatter, rows, columns, checker, diamond, frame, stripes, wave,
//               pillars, arrows, zigzag, rings, cross, steps, islands, halves, funnel, lattice, corners,
//               hourglass, bars, ladder, dots, edges, centre, slope, comb, clusters, lanes, vee, blinds,
//               braid, towers, shelves, moat, blocks, ramp, bands
//   density     share of the pattern's cells that hold a block (0 to 1)
//   symmetric   mirror the left half onto the right
//   balls       starting balls (1 to 500)
//   values      [low, high]: a block's number as a multiple of the balls, from the lowest row to the highest
//   jitter      each number drawn up to this share away from the curve (0 to 1)
//   triangles   share of blocks that are triangles; doubled: share whose number shows doubled
//   pieces      how many of each special piece: hbomb, vbomb, crossbomb, areabomb (blocks that explode),
//               hlaser, vlaser, crosslaser, extraball, rotator (on empty cells among the rows)
//   bombValue   a bomb's number as a multiple of the balls (0 to 20); left out, a bomb keeps its row's number.
//               Low bombs go off early and take their neighbours with them: the long chains that earn stars

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct LevelRecipe {
  std::uint64_t seed = 1;
  int rows = 9;
  int emptyBelow = 2;
  std::string pattern = "scatter";
  float density = 0.5f;
  bool symmetric = false;
  int balls = 10;
  float valueLow = 0.5f;
  float valueHigh = 1.5f;
  float jitter = 0.2f;
  float triangles = 0;
  float doubled = 0;
  float bombValue = 0;  ///< 0: a bomb keeps its row's number
  std::map<std::string, int> pieces;
};

/// The recipe a JSON text describes, or nothing with the reason in `error`.
std::optional<LevelRecipe> parseLevelRecipe(std::string_view json, std::string& error);

/// The level text the recipe makes: the same text for the same recipe, on any machine.
std::string generateLevelText(const LevelRecipe& recipe);

}  // namespace qv
