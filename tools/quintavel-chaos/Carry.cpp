#include "Carry.h"

#include <iomanip>
#include <sstream>

namespace chaos {

std::string BoardPicture::describe() const {
  std::ostringstream out;
  out << "level " << level << ", " << totalBall << " balls, launch x " << launchX / 1000.0 << ", pieces";
  for (const ShownPiece& p : pieces) out << " (" << p.column << "," << p.row << ") " << p.code << ":" << p.value;
  return out.str();
}

std::string Carry::serialize() const {
  std::ostringstream out;
  out << std::setprecision(17) << frame << ' ' << seconds << ' ' << unlocked << ' ' << stars.size();
  for (const int s : stars) out << ' ' << s;
  out << ' ' << saved.has_value();
  if (saved) {
    out << ' ' << saved->level << ' ' << saved->totalBall << ' ' << saved->launchX << ' ' << saved->pieces.size();
    for (const ShownPiece& p : saved->pieces) out << ' ' << p.column << ' ' << p.row << ' ' << p.code << ' ' << p.value;
  }
  return out.str();
}

Carry Carry::parse(const std::string& text) {
  std::istringstream in(text);
  Carry carry;
  std::size_t count = 0;
  in >> carry.frame >> carry.seconds >> carry.unlocked >> count;
  carry.stars.assign(in ? count : 0, 0);
  for (int& s : carry.stars) in >> s;
  bool hasSaved = false;
  in >> hasSaved;
  if (in && hasSaved) {
    BoardPicture board;
    in >> board.level >> board.totalBall >> board.launchX >> count;
    board.pieces.resize(in ? count : 0);
    for (ShownPiece& p : board.pieces) in >> p.column >> p.row >> p.code >> p.value;
    carry.saved = board;
  }
  return in || in.eof() ? carry : Carry{};
}

}  // namespace chaos
