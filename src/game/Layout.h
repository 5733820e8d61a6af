#pragma once
// Where things stand in the game scene, in world units. The board is 9 × 9 cells of pitch 1;
// column 0 is on the right, row 0 at the bottom of the window.

namespace layout {

inline constexpr int kColumns = 9;  // cells per row, in level texts as on the board
inline constexpr int kWindowRows = 9;
inline constexpr int kWindowCells = kColumns * kWindowRows;

inline constexpr float kXstart = 4.0f;    // x of column 0
inline constexpr float kYstart = -3.41f;  // y of row 0
inline constexpr float kCell = 1.0f;
inline constexpr float kBeamY = 0.59f;          // the middle row, where column beams and blasts are centred
inline constexpr float kWallX = 4.5f;           // inner faces of the side walls
inline constexpr float kTopWallY = 5.09f;       // inner face of the top wall, just above row 8
inline constexpr float kLaunchLineY = -5.445f;  // where balls leave from and gather
inline constexpr float kBallRadius = 0.13f;
// A hair under a ball on the launch line: a ball touching the bottom as it leaves would count as home at once.
inline constexpr float kBottomY = kLaunchLineY - kBallRadius - 0.05f;
inline constexpr float kAimFloorY = -4.8f;
inline constexpr float kDangerLineY = -4.4f;  // between row 0 and the aim floor
inline constexpr float kBallForce = 14.0f;    // launch speed for a unit direction

inline constexpr float kCameraHalfWidth = 4.7f;
inline constexpr float kCameraY = 0.0f;
inline constexpr float kCameraHalfHeight = kCameraHalfWidth * 16.0f / 9.0f;

}  // namespace layout
