#include "platform/ui/UiImage.h"

#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The angles are the middles of the sides; drawRadial() counts on that to know how far along the
// corners lie.
float startAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::right: return 0;
    case FillOrigin::top: return 90;
    case FillOrigin::left: return 180;
    case FillOrigin::bottom: return 270;
  }
  return 90;
}

// The point of the square [-1, 1]² seen from its centre at `degrees` (0 right, counter-clockwise).
Vec2 squareEdge(float degrees) {
  const float c = std::cos(degrees * kDegToRad);
  const float s = std::sin(degrees * kDegToRad);
  // The larger of the two is at least about 0.707, so this never divides by zero. At 45 degrees
  // both are 0.707, t is 1.414 and the result is the corner (1, 1).
  const float t = 1.0f / std::max(std::fabs(c), std::fabs(s));
  return {c * t, s * t};
}

}  // namespace

// std::clamp would let a NaN through, and a NaN also slips past the `<= 0` tests when drawing, so
// it becomes an empty fill here.
void UiImage::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f); }

void UiImage::draw(UiPainter& painter, const UiRect& r) {
  const Color color = multiply(color_, tint_);
  if (color.a <= 0 || r.width <= 0 || r.height <= 0) return;
  const UvRect uv = sprite_.uv;
  switch (fillMethod_) {
    case FillMethod::none:
      if (sliceBorder_ > 0 && sprite_.valid()) {
        drawSliced(painter, r, color);
      } else {
        painter.addRect(sprite_.texture, r, uv, color);
      }
      return;
    case FillMethod::horizontal: {
      if (fillAmount_ <= 0) return;
      const float w = r.width * fillAmount_;
      const float du = (uv.u1 - uv.u0) * fillAmount_;
      if (fillOrigin_ == FillOrigin::right) {
        painter.addRect(sprite_.texture, {r.xMax() - w, r.y, w, r.height}, {uv.u1 - du, uv.v0, uv.u1, uv.v1}, color);
      } else {
        painter.addRect(sprite_.texture, {r.x, r.y, w, r.height}, {uv.u0, uv.v0, uv.u0 + du, uv.v1}, color);
      }
      return;
    }
    case FillMethod::vertical: {
      if (fillAmount_ <= 0) return;
      const float h = r.height * fillAmount_;
      const float dv = (uv.v1 - uv.v0) * fillAmount_;
      if (fillOrigin_ == FillOrigin::top) {
        painter.addRect(sprite_.texture, {r.x, r.y, r.width, h}, {uv.u0, uv.v0, uv.u1, uv.v0 + dv}, color);
      } else {  // from the bottom, which is the larger y on screen
        painter.addRect(sprite_.texture, {r.x, r.yMax() - h, r.width, h}, {uv.u0, uv.v1 - dv, uv.u1, uv.v1}, color);
      }
      return;
    }
    case FillMethod::radial360: drawRadial(painter, r, color); return;
  }
}

void UiImage::drawRadial(UiPainter& painter, const UiRect& r, Color color) {
  if (fillAmount_ <= 0) return;
  // Worked out on the square [-1, 1]² (y up) so that a quarter fill covers a quarter of any rectangle.
  const float sweep = fillAmount_ * 360.0f;
  const float direction = fillClockwise_ ? -1.0f : 1.0f;
  const float start = startAngle(fillOrigin_);

  // Seven is the full circle: the centre, the start, four corners and the end. The five triangles
  // between them need the 15 indices below.
  std::array<Vec2, 7> points{};
  int count = 0;
  points[count++] = {0, 0};
  points[count++] = squareEdge(start);
  // Fills start at the middle of a side, so the corners lie 45, 135, 225 and 315 degrees along.
  for (float along = 45; along < sweep; along += 90) points[count++] = squareEdge(start + direction * along);
  // A clockwise quarter from the top has a sweep of 90: start (0, 1), corner (1, 1), end (1, 0),
  // which is the top right quarter.
  points[count++] = squareEdge(start + direction * sweep);

  const UvRect uv = sprite_.uv;
  const Vec2 center = r.center();
  std::array<DrawVertex, 7> vertices{};
  for (int i = 0; i < count; ++i) {
    const Vec2 p = points[i];
    // The square has y up and the screen y down, so y is flipped here and v runs from 1 - p.y.
    vertices[i].position = {center.x + p.x * r.width * 0.5f, center.y - p.y * r.height * 0.5f};
    vertices[i].color = color;
    vertices[i].uv = {uv.u0 + (p.x + 1) * 0.5f * (uv.u1 - uv.u0), uv.v0 + (1 - p.y) * 0.5f * (uv.v1 - uv.v0)};
  }
  std::array<int, 15> indices{};
  int indexCount = 0;
  for (int i = 1; i + 1 < count; ++i) {
    indices[indexCount++] = 0;
    indices[indexCount++] = i;
    indices[indexCount++] = i + 1;
  }
  painter.addTriangles(sprite_.texture, vertices.data(), count, indices.data(), indexCount);
}

void UiImage::drawSliced(UiPainter& painter, const UiRect& r, Color color) {
  const UvRect uv = sprite_.uv;
  const float border = sliceBorder_ * painter.pixelScale();
  // Capped at half the rectangle so opposite borders never cross. A border of 20 at scale 2 is 40
  // pixels, but on a rectangle 60 wide it becomes 30 and the middle column vanishes.
  const float bx = std::min(border, r.width * 0.5f);
  const float by = std::min(border, r.height * 0.5f);
  // The border as a share of the sprite's own part of the texture: 20 of 100 pixels over a u span
  // of 0.5 gives 0.1.
  const float bu = sprite_.pixelWidth > 0 ? sliceBorder_ / sprite_.pixelWidth * (uv.u1 - uv.u0) : 0;
  const float bv = sprite_.pixelHeight > 0 ? sliceBorder_ / sprite_.pixelHeight * (uv.v1 - uv.v0) : 0;
  const std::array<float, 4> xs{r.x, r.x + bx, r.xMax() - bx, r.xMax()};
  const std::array<float, 4> ys{r.y, r.y + by, r.yMax() - by, r.yMax()};
  const std::array<float, 4> us{uv.u0, uv.u0 + bu, uv.u1 - bu, uv.u1};
  const std::array<float, 4> vs{uv.v0, uv.v0 + bv, uv.v1 - bv, uv.v1};
  std::array<DrawVertex, 16> vertices{};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) vertices[row * 4 + col] = {{xs[col], ys[row]}, color, {us[col], vs[row]}};
  }
  std::array<int, 54> indices{};
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int a = row * 4 + col;
      // Rows are four vertices apart, so the cell's lower corners are a + 4 and a + 5; nine cells
      // of six indices fill the 54.
      for (const int k : {a, a + 1, a + 5, a, a + 5, a + 4}) indices[n++] = k;
    }
  }
  painter.addTriangles(sprite_.texture, vertices.data(), 16, indices.data(), n);
}

}  // namespace qv
