// The one in-memory model: six faces of drawing elements in model coordinates and the box values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/chunked_list.h"
#include "model/face_id.h"
#include "model/face_table.h"

namespace kelvo {

enum class EntityKind : std::int16_t { Line = 1, Circle = 3, Arc = 4 };

// Layer names are the drawing's raw bytes (Shift-JIS on a Japanese system), cut to this length.
inline constexpr std::size_t kMaxLayerBytes = 60;

// One drawing element. A line holds its two end points; a circle or arc holds its centre in
// X1..Z1 and radius, start angle, end angle in X2..Z2 (a circle's angles are 0).
struct EntityRecord {
  double X1 = 0, Y1 = 0, Z1 = 0;
  double X2 = 0, Y2 = 0, Z2 = 0;
  // AutoCAD colour index: positive the element's own, negative its layer's, 0 unknown.
  std::int32_t Color = 0;
  EntityKind Kind = EntityKind::Line;
  std::string Layer;
};

// A view's elements as drawn, in the drawing's own coordinates (X, Y as drawn, Z normally 0).
// Chunked: a big export grows it without copying, in a dozen large chunks that the next read
// reuses instead of faulting in fresh pages.
using DrawnEntities = ChunkedList<EntityRecord>;

struct FaceSlot {
  std::vector<EntityRecord> Entities;  // its size is the face's element count; empty = no face
  double Size = 0;                     // larger of Width and Height; sets the default Scale
  double Width = 0, Height = 0;
  double UMin = 0, VMin = 0, UMax = 0, VMax = 0;  // extents in the face's own (u, v) terms
  std::int32_t OriginIndex = 0;                   // which of the 8 border positions, 0..7
  // Face origin; OriginZ holds the model Z reversed, as the scene shows depth.
  double OriginX = 0, OriginY = 0, OriginZ = 0;
};

struct ModelState {
  std::array<FaceSlot, 6> Faces;  // use Face(model, id)
  // Which face of each pair came first, indexed by FacePair.
  std::array<PairFirst, 3> PairOrder{};
  double Scale = 0;  // drawing units per scene unit; 0 until the first sized face or load
  double SizeX = 0, SizeY = 0, SizeZ = 0;
  ZeroAlign ZeroAlignX{}, ZeroAlignY{}, ZeroAlignZ{};
  bool ClipOutside = false;
};

FaceSlot& Face(ModelState& model, FaceId id);
const FaceSlot& Face(const ModelState& model, FaceId id);

PairFirst& PairOrderOf(ModelState& model, FaceId id);
PairFirst PairOrderOf(const ModelState& model, FaceId id);

// The start-up state: every face empty, every value 0, clipping off.
void ResetModel(ModelState& model);

}  // namespace kelvo
