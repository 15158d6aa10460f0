// Small records and faces for the model operation tests.
#pragma once

#include <array>

#include "model/face_axes.h"
#include "model/face_model.h"
#include "model/face_table.h"

namespace kelvo::testing {

inline EntityRecord LineRecord(double x1, double y1, double z1, double x2, double y2, double z2) {
  EntityRecord r;
  r.Kind = EntityKind::Line;
  r.X1 = x1, r.Y1 = y1, r.Z1 = z1, r.X2 = x2, r.Y2 = y2, r.Z2 = z2;
  return r;
}

inline EntityRecord ArcRecord(double cx, double cy, double cz, double radius, double start,
                              double end) {
  EntityRecord r;
  r.Kind = EntityKind::Arc;
  r.X1 = cx, r.Y1 = cy, r.Z1 = cz, r.X2 = radius, r.Y2 = start, r.Z2 = end;
  return r;
}

inline EntityRecord CircleRecord(double cx, double cy, double cz, double radius) {
  EntityRecord r = ArcRecord(cx, cy, cz, radius, 0, 0);
  r.Kind = EntityKind::Circle;
  return r;
}

// A 100 × 60 × 40 box at scale 10 whose back face holds two lines and a circle, nothing else.
inline ModelState BackFaceModel() {
  ModelState model;
  model.Scale = 10;
  model.SizeX = 100, model.SizeY = 60, model.SizeZ = 40;
  FaceSlot& back = Face(model, FaceId::Back);
  back.Entities = {LineRecord(0, 0, 40, 100, 0, 40), LineRecord(0, 60, 40, 100, 60, 40),
                   CircleRecord(50, 30, 40, 10)};
  back.UMax = 100, back.VMax = 60;
  return model;
}

// Each of three views a square on its corner with both its axes drawn (Wesley and Markowsky,
// "Fleshing out projections", fig. 7.4): views that more than one object fits.
inline ModelState OctahedronViews() {
  ModelState model;
  model.SizeX = model.SizeY = model.SizeZ = 20;
  const auto view = [&](FaceId id, double fixed) {
    const FaceAxes axes = AxesOf(id);
    const auto line = [&](double u1, double v1, double u2, double v2) {
      EntityRecord r = LineRecord(0, 0, 0, 0, 0, 0);
      FirstPoint(r)[axes.u] = u1, FirstPoint(r)[axes.v] = v1, FirstPoint(r)[axes.fixed] = fixed;
      SecondPoint(r)[axes.u] = u2, SecondPoint(r)[axes.v] = v2, SecondPoint(r)[axes.fixed] = fixed;
      return r;
    };
    Face(model, id).Entities = {line(0, 10, 10, 20), line(10, 20, 20, 10), line(20, 10, 10, 0),
                                line(10, 0, 0, 10),  line(0, 10, 20, 10),  line(10, 0, 10, 20)};
  };
  view(FaceId::Front, 0);
  view(FaceId::Top, 20);
  view(FaceId::Right, 20);
  return model;
}

using Triple = std::array<double, 3>;
inline Triple First(const EntityRecord& r) {
  return {r.X1, r.Y1, r.Z1};
}
inline Triple Second(const EntityRecord& r) {
  return {r.X2, r.Y2, r.Z2};
}

}  // namespace kelvo::testing
