// An arc's start and end angles as they follow its face: an arc stored on a face runs
// counter-clockwise from its start to its end angle in the face's own (u, v) model frame, so
// whatever mirrors or turns the centre must mirror or turn the angles with it.
#pragma once

#include "model/face_model.h"

namespace kelvo {

// The angle in [0, 360) degrees.
double NormalizedDegrees(double degrees);

// An arc's counter-clockwise sweep from start to end, in (0, 360]: equal angles are a full turn.
double ArcSweep(double startDegrees, double endDegrees);

// For an arc, the angles after its face was mirrored along its u axis (u → −u) or along its v
// axis (v → −v), or turned counter-clockwise by `degrees`; normalized into [0, 360). Lines and
// circles are left as they are.
void MirrorArcAlongU(EntityRecord& r);
void MirrorArcAlongV(EntityRecord& r);
void TurnArc(EntityRecord& r, double degrees);

}  // namespace kelvo
