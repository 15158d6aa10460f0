// GDI painting of the stand-in host's frame, double-buffered.
#include "demo/standin_host_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/win32_handles.h"
#include "standin/drawing_geometry.h"
#include "standin/hidden_lines.h"
#include "standin/r2000_export.h"

namespace kelvo::demo {
namespace {

// Paints the frame into a memory bitmap and copies it to the window in one blit, so no half-drawn
// state shows. PaintHostFrame writes the status text, then gives the space beneath to the drawing
// alone or, once there is an insertion caption, splits it between the drawing and the inserted
// model. Both take the same path: entities or 3D points become lists of 2D points, one Fit over
// all the lists finds scale and offset, and DrawShape strokes each list. InsertedSight is not part
// of painting, which draws view.inserted as it comes.
constexpr COLORREF kPaper = RGB(33, 40, 48);
constexpr COLORREF kLit = RGB(255, 160, 40);
constexpr int kMargin = 12;

// The host's own seven colours; anything else shows white.
COLORREF AciColor(std::int32_t index) {
  static constexpr COLORREF kColors[] = {RGB(255, 0, 0),    RGB(255, 255, 0), RGB(0, 255, 0),
                                         RGB(0, 255, 255),  RGB(0, 0, 255),   RGB(255, 0, 255),
                                         RGB(255, 255, 255)};
  // The sign is dropped, so -3 shows green just as 3 does.
  const std::int32_t magnitude = index < 0 ? -index : index;
  return magnitude >= 1 && magnitude <= 7 ? kColors[magnitude - 1] : RGB(255, 255, 255);
}

using Point2 = testing::DrawingPoint;

// The polyline a drawing entity shows as: circles and arcs in short chords.
std::vector<Point2> Outline(const DxfEntity& e) {
  if (e.Kind == EntityKind::Line) return {{e.X1, e.Y1}, {e.X2, e.Y2}};
  const double from = testing::StartDegrees(e), sweep = testing::SweepDegrees(e);
  // One chord for each 7.5 degrees: a full circle gets 48, while a 20 degree arc would get 2 and
  // is raised to 4.
  const int chords = std::max(4, static_cast<int>(sweep / 7.5));
  std::vector<Point2> points;
  // Runs to chords inclusive, since n chords need n + 1 points; the last lands on the end angle
  // and closes a full circle.
  for (int i = 0; i <= chords; ++i)
    points.push_back(testing::PointAtDegrees(e, from + sweep * i / chords));
  return points;
}

// Maps drawing units into a rectangle of the window, y up, keeping proportions.
class Fit {
 public:
  Fit(const std::vector<std::vector<Point2>>& shapes, const RECT& box) {
    // The limits start inside out so that the first point replaces all four. They stay that way
    // only if there is no point at all, which the test after the loops relies on.
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (const auto& shape : shapes) {
      for (const Point2& p : shape) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
      }
    }
    if (left > right) left = right = bottom = top = 0;
    // A horizontal or vertical line has no extent one way. The floor avoids dividing by zero and
    // makes that ratio huge, so the other direction sets the scale.
    const double width = std::max(right - left, 1e-9), height = std::max(top - bottom, 1e-9);
    // The smaller ratio wins so that both directions fit: a 100 by 50 drawing in a 424 by 324 box
    // gives 400 / 100 = 4 and 300 / 50 = 6, hence 4.
    scale_ = std::min((box.right - box.left - 2.0 * kMargin) / width,
                      (box.bottom - box.top - 2.0 * kMargin) / height);
    // A box narrower than its two margins gives a negative ratio, which would mirror the picture.
    scale_ = std::max(scale_, 1e-9);
    // Puts the middle of the shapes on the middle of the box. With x from 0 to 100, scale 4 and a
    // box from 0 to 424, x0_ is 212 - 200 = 12, so the left end falls on the margin. y0_ adds its
    // term because operator() subtracts y.
    x0_ = (box.left + box.right) / 2.0 - (left + right) / 2 * scale_;
    y0_ = (box.top + box.bottom) / 2.0 + (bottom + top) / 2 * scale_;
  }
  POINT operator()(Point2 p) const {
    return {static_cast<LONG>(std::lround(x0_ + p.x * scale_)),
            static_cast<LONG>(std::lround(y0_ - p.y * scale_))};
  }

 private:
  double scale_ = 1, x0_ = 0, y0_ = 0;
};

void DrawShape(HDC dc, const Fit& fit, const std::vector<Point2>& shape, COLORREF color,
               int style) {
  // The width has to stay 1: GDI draws the dashed styles of CreatePen solid when the pen is wider.
  // The pen is declared before its selection so that it outlives it.
  const GdiObject<HPEN> pen(CreatePen(style, 1, color));
  const SelectedObject selected(dc, pen.get());
  std::vector<POINT> points;
  for (const Point2& p : shape) points.push_back(fit(p));
  Polyline(dc, points.data(), static_cast<int>(points.size()));
}

void DrawDrawing(HDC dc, const RECT& box, const HostFrameView& view) {
  if (view.drawing == nullptr) return;
  std::vector<std::vector<Point2>> shapes;
  // One outline for each entity, in order, so that an index into shapes, lit and the drawing means
  // the same entity. All are needed before Fit can measure them.
  for (const DxfEntity& e : *view.drawing) shapes.push_back(Outline(e));
  const Fit fit(shapes, box);
  std::vector<bool> lit(shapes.size());
  for (const int index : view.selected) {
    // Indices outside the drawing are skipped, and a repeated one changes nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < lit.size()) lit[index] = true;
  }
  // In opaque mode GDI would fill the gaps of dashed lines with the background colour.
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const DxfEntity& e = (*view.drawing)[i];
    const int style = e.Layer == testing::kSjisHidden   ? PS_DASH
                      : e.Layer == testing::kSjisCenter ? PS_DASHDOT
                                                        : PS_SOLID;
    // Selection replaces only the colour; the line style still tells the layer.
    DrawShape(dc, fit, shapes[i], lit[i] ? kLit : AciColor(e.Color), style);
  }
}

// The inserted 3D lines in an isometric view from the front right, above: from far off towards
// kViewer. The host's Z is up, its Y runs from the front to the back.
constexpr std::array<double, 3> kViewer{1, -1, 1};

void DrawInserted(HDC dc, const RECT& box, const HostFrameView& view) {
  const double c = std::cos(std::numbers::pi / 6), s = 0.5;
  std::vector<std::vector<Point2>> shapes;
  for (const testing::InsertedShape& inserted : view.inserted) {
    std::vector<Point2>& shape = shapes.emplace_back();
    for (const auto& p : inserted.points) {
      // X and Y both run to the right, X sinking and Y rising by 30 degrees, and Z goes straight
      // up. The direction kViewer (1, -1, 1) lands on (0, 0), which is what makes this the view
      // from there; change one and the other has to follow.
      shape.push_back({(p[0] + p[1]) * c, p[2] + (p[1] - p[0]) * s});
    }
  }
  const Fit fit(shapes, box);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    DrawShape(dc, fit, shapes[i], AciColor(view.inserted[i].color), PS_SOLID);
  }
}

}  // namespace

std::vector<testing::InsertedShape> InsertedSight(std::vector<testing::InsertedShape> shapes,
                                                  const std::vector<testing::InsertedFace>& faces) {
  // Without faces nothing can hide a line, and the limits below would stay inside out.
  if (faces.empty()) return shapes;
  double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
  for (const testing::InsertedFace& face : faces) {
    for (const auto& corner : face) {
      for (int axis = 0; axis < 3; ++axis) {
        low[axis] = std::min(low[axis], corner[axis]);
        high[axis] = std::max(high[axis], corner[axis]);
      }
    }
  }
  // Both lengths passed on scale with the faces' bounding box: a box of 300 by 400 by 0 has the
  // diagonal 500, giving 0.25 and 2.
  const double diagonal = std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]);
  // Steps finer than the frame's pixels; the faces stand off the curves by a thousandth of the
  // diagonal at most, and a little more where they are seen at a slant.
  return testing::VisiblePieces(shapes, faces, kViewer, diagonal / 2000, diagonal / 250);
}

namespace {

void Text(HDC dc, int x, int y, const std::wstring& text, COLORREF color) {
  SetTextColor(dc, color);
  SetBkMode(dc, TRANSPARENT);
  // DrawTextW clips to this box. Without DT_SINGLELINE, line breaks in the text start new lines.
  RECT box{x, y, x + 2000, y + 200};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_LEFT | DT_NOPREFIX);
}

}  // namespace

HFONT JapaneseFont(int height) {
  // A negative height asks for the height of the characters, not of the whole cell.
  return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     FIXED_PITCH | FF_MODERN, L"ＭＳ ゴシック");
}

void PaintHostFrame(HDC target, const RECT& area, int commandLineHeight,
                    const HostFrameView& view) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  const MemoryDc memory(target);
  const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(target, width, height));
  if (!memory || !bitmap) return;
  const HDC dc = memory.get();
  // Declared after the memory DC and the bitmap, so it is destroyed before either of them.
  const SelectedObject selectedBitmap(dc, bitmap.get());
  const RECT all{0, 0, width, height};
  FillRect(dc, &all, GdiObject<HBRUSH>(CreateSolidBrush(kPaper)).get());

  const GdiObject<HFONT> font(JapaneseFont(15));
  const SelectedObject selectedFont(dc, font.get());
  constexpr int kStatusHeight = 48;
  Text(dc, kMargin, 8, view.status, RGB(255, 255, 255));
  const int bottom = height - commandLineHeight;
  if (view.insertedCaption.empty()) {
    DrawDrawing(dc, {0, kStatusHeight, width, bottom}, view);
  } else {
    // Two fifths go to the drawing, the rest to the model: with bottom at 548, middle is 48 + 500
    // * 2 / 5 = 248. Multiplying first keeps the integer division exact to a pixel.
    const int middle = kStatusHeight + (bottom - kStatusHeight) * 2 / 5;
    DrawDrawing(dc, {0, kStatusHeight, width, middle}, view);
    {
      const GdiObject<HPEN> rule(CreatePen(PS_SOLID, 1, RGB(90, 100, 110)));
      const SelectedObject selectedRule(dc, rule.get());
      MoveToEx(dc, 0, middle, nullptr);
      LineTo(dc, width, middle);
    }
    Text(dc, kMargin, middle + 6, view.insertedCaption, RGB(255, 255, 160));
    DrawInserted(dc, {0, middle + 28, width, bottom}, view);
  }
  // Copies only down to bottom, so the command-line strip of the target is left untouched.
  BitBlt(target, area.left, area.top, width, bottom, dc, 0, 0, SRCCOPY);
}

}  // namespace kelvo::demo
