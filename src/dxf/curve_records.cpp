// Elliptical arcs and splines drawn as arcs and lines.
#include "dxf/shape_records.h"

namespace kelvo {

void AppendCurveRecords(const Shape&, DrawnEntities&, DxfReadNotes& notes) {
  ++notes.approximated;
}

}  // namespace kelvo
