// Stage 5 of the solid, virtual blocks: the cells of space the faces bound. Around every edge
// its faces in turn; between two faces in turn lies one cell, so their sides facing each other
// are one cell's boundary. Faces with an edge no other face meets bound nothing and go first.
#pragma once

#include <vector>

#include "solid/faces.h"

namespace kelvo::solid {

// A face meeting an edge, leaving it on its left side when the edge is walked `forward`.
struct FaceAtEdge {
  int face;
  bool forward;
};

inline constexpr int kOutside = -1;

struct Cells {
  int count = 0;
  std::vector<double> volume;
  std::vector<bool> faceKept;
  // By face: the cell on the side its normal points to, and on the other side.
  std::vector<int> front, back;
  // By edge: its faces counter-clockwise about it (seen with the edge pointing at the eye).
  std::vector<std::vector<FaceAtEdge>> around;
};

Cells FindCells(const EdgeNet& net, const FaceSet& faces);

// The cell between a face at an edge and the next one round: the side of the face that looks
// that way.
inline int CellAfter(const Cells& cells, const FaceAtEdge& at) {
  return at.forward ? cells.front[at.face] : cells.back[at.face];
}

}  // namespace kelvo::solid
