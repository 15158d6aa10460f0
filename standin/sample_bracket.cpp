// The bracket's six views, entity by entity.
#include "standin/sample_bracket.h"

namespace kelvo::testing {
namespace {

constexpr std::int32_t kHoleColor = 3;

class Sheet {
 public:
  explicit Sheet(ExportDrawing& drawing) : drawing_(drawing) {}

  void Outline(double x1, double y1, double x2, double y2) { Line(kSjisOutline, x1, y1, x2, y2); }
  void Hidden(double x1, double y1, double x2, double y2) { Line(kSjisHidden, x1, y1, x2, y2); }
  void Centre(double x1, double y1, double x2, double y2) { Line(kSjisCenter, x1, y1, x2, y2); }
  // Counter-clockwise from `from` to `to` degrees, as DXF arcs run.
  void Arc(double x, double y, double radius, double from, double to) {
    DxfEntity& e = Add(EntityKind::Arc, kSjisOutline);
    e.X1 = x, e.Y1 = y, e.X2 = radius, e.Y2 = from, e.Z2 = to;
  }
  void Hole(double x, double y, double radius) {
    DxfEntity& e = Add(EntityKind::Circle, kSjisOutline);
    e.X1 = x, e.Y1 = y, e.X2 = radius;
    e.Color = kHoleColor;
  }

 private:
  void Line(const std::string& layer, double x1, double y1, double x2, double y2) {
    DxfEntity& e = Add(EntityKind::Line, layer);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  }
  DxfEntity& Add(EntityKind kind, const std::string& layer) {
    DxfEntity& e = drawing_.entities.emplace_back();
    e.Kind = kind;
    e.Layer = layer;
    return e;
  }

  ExportDrawing& drawing_;
};

// Seen from the front (x right, y up) or, mirrored about x = 180, from the back: the upright
// with its rounded top corners and holes; below y = 10 the base plate, its holes hidden.
void UprightView(Sheet& s, bool fromBack) {
  const auto x = [fromBack](double v) { return fromBack ? 360 - v : v; };
  s.Outline(x(0), 0, x(120), 0);
  if (fromBack) {
    s.Outline(x(0), 0, x(0), 65);
    s.Arc(x(15), 65, 15, 0, 90);
    s.Outline(x(15), 80, x(105), 80);
    s.Arc(x(105), 65, 15, 90, 180);
    s.Outline(x(120), 65, x(120), 0);
    s.Hidden(x(0), 10, x(120), 10);  // the base plate's top, behind the upright
  } else {
    s.Outline(x(120), 0, x(120), 65);
    s.Arc(x(105), 65, 15, 0, 90);
    s.Outline(x(105), 80, x(15), 80);
    s.Arc(x(15), 65, 15, 90, 180);
    s.Outline(x(0), 65, x(0), 0);
    s.Outline(x(0), 10, x(120), 10);
  }
  for (const double hole : {30.0, 90.0}) {
    s.Hole(x(hole), 55, 8);
    s.Centre(x(hole), 45, x(hole), 65);
    for (const double edge : {hole - 6, hole + 6}) s.Hidden(x(edge), 0, x(edge), 10);
    s.Centre(x(hole), 0, x(hole), 10);
  }
  s.Centre(x(20), 55, x(100), 55);
}

// Seen from above (front at y = 110) or from below (front at y = -30, depth running down):
// the plate's outline with its rounded front corners, its holes, the upright's holes hidden.
void PlateView(Sheet& s, bool fromBelow) {
  const double front = fromBelow ? -30 : 110;
  const double sign = fromBelow ? -1 : 1;
  const auto y = [=](double depth) { return front + sign * depth; };
  s.Outline(10, y(0), 110, y(0));
  s.Outline(120, y(10), 120, y(60));
  s.Outline(120, y(60), 0, y(60));
  s.Outline(0, y(60), 0, y(10));
  // Counter-clockwise in the drawing: mirrored views turn their corner arcs the other way.
  s.Arc(110, y(10), 10, fromBelow ? 0 : 270, fromBelow ? 90 : 360);
  s.Arc(10, y(10), 10, fromBelow ? 90 : 180, fromBelow ? 180 : 270);
  if (fromBelow) {
    s.Hidden(0, y(50), 120, y(50));  // where the upright stands on the plate
  } else {
    s.Outline(0, y(50), 120, y(50));
  }
  for (const double hole : {30.0, 90.0}) {
    s.Hole(hole, y(20), 6);
    s.Centre(hole, y(10), hole, y(30));
    for (const double edge : {hole - 8, hole + 8}) s.Hidden(edge, y(50), edge, y(60));
  }
  s.Centre(20, y(20), 100, y(20));
}

// Seen from the right (front at x = 150) or the left (front at x = -30, depth running left):
// the L of plate and upright, all holes hidden.
void SideView(Sheet& s, bool fromLeft) {
  const double front = fromLeft ? -30 : 150;
  const double sign = fromLeft ? -1 : 1;
  const auto x = [=](double depth) { return front + sign * depth; };
  s.Outline(x(0), 0, x(60), 0);
  s.Outline(x(60), 0, x(60), 80);
  s.Outline(x(60), 80, x(50), 80);
  s.Outline(x(50), 80, x(50), 10);
  s.Outline(x(50), 10, x(0), 10);
  s.Outline(x(0), 10, x(0), 0);
  for (const double edge : {47.0, 63.0}) s.Hidden(x(50), edge, x(60), edge);
  s.Centre(x(50), 55, x(60), 55);
  for (const double edge : {14.0, 26.0}) s.Hidden(x(edge), 0, x(edge), 10);
  s.Centre(x(20), 0, x(20), 10);
}

}  // namespace

ExportDrawing SampleBracketDrawing() {
  ExportDrawing drawing;
  drawing.withReaderTraps = false;
  drawing.layers = {{"0", 7}, {kSjisOutline, 7}, {kSjisHidden, 4}, {kSjisCenter, 1}};
  Sheet sheet(drawing);
  UprightView(sheet, false);
  PlateView(sheet, false);
  SideView(sheet, false);
  SideView(sheet, true);
  UprightView(sheet, true);
  PlateView(sheet, true);
  return drawing;
}

}  // namespace kelvo::testing
