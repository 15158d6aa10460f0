// RebuildScene: the model's faces turned into scene lines, rings and origin markers.
#pragma once

#include "geometry/vector3.h"
#include "model/face_axes.h"
#include "view/scene.h"

namespace kelvo {

// AutoCAD colour index (its absolute value) 1 to 7 to red, green, blue; any other index leaves
// the three values as they are, so an unknown colour takes the one converted before it.
void AciToRgb(std::int32_t index, double& red, double& green, double& blue);

// Where a face's origin marker stands: the origin over Scale; OriginZ already holds the depth
// reversed, as the scene shows it.
// A point in model coordinates as the scene has it: divided by the scale, depth reversed.
ScenePoint ToScenePoint(const Point3& p, double scale);

ScenePoint OriginScenePoint(const FaceSlot& face, double scale);

inline constexpr float kMarkerRadius = 0.01f;
inline constexpr float kRingWidth = 0.005f;

// A whole ring of `radius` scene units about `centre`, in the plane fixed on `fixed`.
SceneRing MakeRing(ScenePoint centre, double radius, SceneColor emission, Axis fixed);
// Makes the ring the arc that runs counter-clockwise from `startDegrees` to `endDegrees`,
// measured from its plane's u axis.
void ShapeAsArc(SceneRing& ring, double startDegrees, double endDegrees);

// Replaces `scene` by the objects of the model's faces, in kDrawFaceOrder; every drawn face
// gets a range and an origin marker. A face holding elements while Scale is 0 has no scene
// position and is not drawn.
void RebuildScene(const ModelState& model, Scene& scene);

// The origin marker the last rebuild drew for face `id`; nullptr when it drew none.
SceneMarker* MarkerOf(Scene& scene, FaceId id);
const SceneMarker* MarkerOf(const Scene& scene, FaceId id);

}  // namespace kelvo
