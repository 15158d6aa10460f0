// VisiblePieces: a ray from each step's middle towards the viewer, against the faces'
// triangles whose outlines, seen from the viewer, hold the point.
#include "standin/hidden_lines.h"

#include <algorithm>
#include <cmath>

namespace kelvo::testing {
namespace {

using Vector = std::array<double, 3>;

Vector Minus(const Vector& a, const Vector& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
double Dot(const Vector& a, const Vector& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vector Cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vector Scaled(const Vector& a, double k) {
  return {a[0] * k, a[1] * k, a[2] * k};
}
Vector Between(const Vector& a, const Vector& b, double t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// A triangle of a face, and its outline's box as the viewer sees it (across and up).
struct Triangle {
  Vector corner, side1, side2;
  double low[2], high[2];
};

// Sets up a viewing frame once, then answers Hide for one point after another. direction_ points
// at the viewer, and across_ and up_ span the plane seen from there. The frame has to be complete
// before the first Add, because Add measures each triangle's box along across_ and up_.
class Faces {
 public:
  Faces(const std::vector<InsertedFace>& faces, const Vector& viewer) {
    // Unit length makes the ray parameter in Hide a distance in drawing units, which is what
    // `tolerance` is compared with. The viewer must not be the zero vector.
    direction_ = Scaled(viewer, 1 / std::sqrt(Dot(viewer, viewer)));
    // The helper axis must not run along the view, or the cross product below would be zero. A
    // viewer at (1, 0, 0) therefore takes Y instead of X.
    const Vector other = std::abs(direction_[0]) < 0.9 ? Vector{1, 0, 0} : Vector{0, 1, 0};
    across_ = Cross(direction_, other);
    across_ = Scaled(across_, 1 / std::sqrt(Dot(across_, across_)));
    up_ = Cross(direction_, across_);
    for (const InsertedFace& face : faces) {
      Add(face[0], face[1], face[2]);
      // A triangle repeats its third corner as its fourth, so its second half would have no area
      // and is left out.
      if (face[3] != face[2]) Add(face[0], face[2], face[3]);
    }
  }

  // Whether a triangle lies more than `tolerance` in front of `p`, its outline holding it.
  bool Hide(const Vector& p, double tolerance) const {
    const double seen[2] = {Dot(p, across_), Dot(p, up_)};
    constexpr double kEdge = 1e-9;  // a point on a shared side is behind both triangles
    for (const Triangle& t : triangles_) {
      if (seen[0] < t.low[0] || seen[0] > t.high[0] || seen[1] < t.low[1] || seen[1] > t.high[1])
        continue;
      // Solves p + distance * direction_ = corner + u * side1 + v * side2 by Cramer's rule. With
      // direction (0, 0, 1), corner (0, 0, 5), sides (4, 0, 0) and (0, 4, 0), and p = (1, 1, 0),
      // the determinant is -16, u and v are both 0.25 and the distance is 5.
      const Vector h = Cross(direction_, t.side2);
      const double determinant = Dot(t.side1, h);
      if (std::abs(determinant) < 1e-300) continue;  // seen edge on
      const Vector s = Minus(p, t.corner);
      const double u = Dot(s, h) / determinant;
      if (u < -kEdge || u > 1 + kEdge) continue;
      const Vector q = Cross(s, t.side1);
      const double v = Dot(direction_, q) / determinant;
      if (v < -kEdge || u + v > 1 + kEdge) continue;
      // The distance is signed: a triangle behind the point gives a negative value and one through
      // the point gives about zero, so with a tolerance of zero or more neither hides it.
      if (Dot(t.side2, q) / determinant > tolerance) return true;
    }
    return false;
  }

 private:
  void Add(const Vector& a, const Vector& b, const Vector& c) {
    // The box starts inside out, so the first corner sets all its limits.
    Triangle t{a, Minus(b, a), Minus(c, a), {1e300, 1e300}, {-1e300, -1e300}};
    for (const Vector* corner : {&a, &b, &c}) {
      const double seen[2] = {Dot(*corner, across_), Dot(*corner, up_)};
      for (int k = 0; k < 2; ++k) {
        t.low[k] = std::min(t.low[k], seen[k]), t.high[k] = std::max(t.high[k], seen[k]);
      }
    }
    triangles_.push_back(t);
  }

  Vector direction_, across_, up_;
  std::vector<Triangle> triangles_;
};

}  // namespace

std::vector<InsertedShape> VisiblePieces(const std::vector<InsertedShape>& shapes,
                                         const std::vector<InsertedFace>& faces,
                                         const std::array<double, 3>& viewer, double step,
                                         double tolerance) {
  const Faces hiding(faces, viewer);
  std::vector<InsertedShape> pieces;
  for (const InsertedShape& shape : shapes) {
    // Reset for each shape, so a piece never joins two shapes, but kept from one segment to the
    // next, so a piece runs on through the corners of a polyline.
    bool open = false;
    for (std::size_t k = 1; k < shape.points.size(); ++k) {
      const Vector &from = shape.points[k - 1], &to = shape.points[k];
      const Vector along = Minus(to, from);
      // Rounded up so that no part is longer than `step`: a length of 10 with step 3 gives 4 parts
      // of 2.5. A segment of no length still gets one part, which avoids a division by zero below.
      const int steps =
          std::max(1, static_cast<int>(std::ceil(std::sqrt(Dot(along, along)) / step)));
      for (int i = 0; i < steps; ++i) {
        if (hiding.Hide(Between(from, to, (i + 0.5) / steps), tolerance)) {
          // A hidden step ends the current piece. On a line from x = 0 to 4 in steps of 1 with
          // only the second hidden, the pieces are 0 to 1 and 2 to 4, the latter with points at 2,
          // 3 and 4.
          open = false;
          continue;
        }
        if (!open) {
          // Copying the shape carries over its colour and its curve and face side flags; its
          // points are then replaced by the start of this step.
          InsertedShape& piece = pieces.emplace_back(shape);
          piece.points = {Between(from, to, static_cast<double>(i) / steps)};
          open = true;
        }
        pieces.back().points.push_back(Between(from, to, static_cast<double>(i + 1) / steps));
      }
    }
  }
  return pieces;
}

}  // namespace kelvo::testing
