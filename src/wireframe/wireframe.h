// The object's own 3D edges, reconstructed from the views on the model's faces: plain data,
// in model coordinates, for the view, the DXF writer and the tools.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/vector3.h"
#include "model/face_model.h"

namespace kelvo {

enum class EdgeShape : std::uint8_t { Line, Arc, Circle };

// A line from `from` to `to`; an arc running counter-clockwise about `normal` from `from` to
// `to`; a full circle. Circles and arcs lie in a plane across X, Y or Z.
struct WireEdge {
  EdgeShape shape = EdgeShape::Line;
  Point3 from{}, to{};
  Point3 centre{}, normal{};
  double radius = 0;
  // False when another 3D object fits the views as well: the edge may not be there.
  bool certain = true;
};

// A face whose view sits shifted against the views of the other directions by `amount`
// drawing units along `axis`; the reconstruction took it back by that much.
struct FaceShift {
  FaceId face;
  Axis axis;
  double amount;
};

// A view element (the face's Entities index) that no 3D edge accounts for.
struct UnexplainedElement {
  FaceId face;
  std::size_t index;
};

struct Wireframe {
  std::vector<WireEdge> edges;
  std::vector<FaceShift> shifts;
  std::vector<UnexplainedElement> unexplained;
  int directions = 0;  // how many of the X, Y and Z directions have a view; below 2, no edges
};

struct WireframeOptions {
  // Drawing units within which coordinates of two views agree; 0 for the model's own, which
  // follows its size (see wireframe/tolerances.h).
  double tolerance = 0;
};

// Reads the six faces and returns the object's edges. Lines on centre-line layers take no
// part. Never throws on odd input; elements it cannot use are reported as unexplained.
Wireframe ReconstructWireframe(const ModelState& model, const WireframeOptions& options = {});

}  // namespace kelvo
