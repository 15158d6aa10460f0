// A drawing of the six views of one box, as a draughtsman lays them out, with the corners a
// user picks for each view.
#pragma once

#include <vector>

#include "dxf/dxf_entity.h"
#include "standin/standin_host.h"

namespace kelvo::testing {

inline DxfEntity DrawnLine(double x1, double y1, double x2, double y2) {
  DxfEntity e;
  e.Kind = EntityKind::Line;
  e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  e.Layer = "0";
  return e;
}

// The six views of a box 120 wide (X), 80 high (Y) and 50 deep (Z), laid out as drawn: each
// view a rectangle of four lines, the front view with a hole.
struct SixViews {
  struct View {
    FaceId face;
    std::vector<int> objects;
    UserAction first, second;  // the corners as the user picks them
  };

  SixViews() {
    const auto rectangle = [this](double left, double bottom, double right, double top) {
      std::vector<int> indexes;
      for (const DxfEntity& line :
           {DrawnLine(left, bottom, right, bottom), DrawnLine(right, bottom, right, top),
            DrawnLine(right, top, left, top), DrawnLine(left, top, left, bottom)}) {
        indexes.push_back(static_cast<int>(drawing.size()));
        drawing.push_back(line);
      }
      return indexes;
    };
    const auto pick = [](double x, double y) { return UserAction{UserAction::Pick, {}, x, y, 0}; };
    views.push_back({FaceId::Front, rectangle(0, 0, 120, 80), pick(0, 0), pick(120, 80)});
    DxfEntity hole;
    hole.Kind = EntityKind::Circle;
    hole.X1 = 60, hole.Y1 = 40, hole.X2 = 10, hole.Color = 1;
    views[0].objects.push_back(static_cast<int>(drawing.size()));
    drawing.push_back(hole);
    views.push_back({FaceId::Top, rectangle(0, 100, 120, 150), pick(0, 100), pick(120, 150)});
    views.push_back({FaceId::Right, rectangle(140, 0, 190, 80), pick(140, 0), pick(190, 80)});
    // Picked right to left, and top to bottom: the faces still run from 0 to their size.
    views.push_back({FaceId::Left, rectangle(-70, 0, -20, 80), pick(-20, 0), pick(-70, 80)});
    views.push_back({FaceId::Back, rectangle(210, 0, 330, 80), pick(330, 0), pick(210, 80)});
    views.push_back({FaceId::Bottom, rectangle(0, -70, 120, -20), pick(0, -20), pick(120, -70)});
  }

  DxfEntities drawing;
  std::vector<View> views;
};

}  // namespace kelvo::testing
