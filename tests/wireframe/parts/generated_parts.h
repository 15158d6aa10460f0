// Test parts for the reconstruction, made with OpenCASCADE (tests and benchmarks only): a solid
// from a fixed seed, its six views by exact hidden-line removal taken through the acquisition's
// last step as a user's picks would, and the solid's own edges as the truth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/face_model.h"
#include "wireframe/wireframe.h"

namespace kelvo::testing {

enum class PartFamily {
  Blocks,  // boxes joined and cut: steps, slots, notches, pockets; holes and bosses on X, Y, Z
  Rounded  // a block with rounded outer edges along an axis, and a hole
};

struct GeneratedPart {
  std::string description;
  ModelState model;             // the six views as acquired
  std::vector<WireEdge> truth;  // the solid's edges, seams left out
};

GeneratedPart MakeGeneratedPart(PartFamily family, std::uint32_t seed);

// A plate with `pockets` rectangular pockets and `holes` through holes on a grid: a large part.
GeneratedPart MakePerforatedPlate(int pockets, int holes);

// Length-weighted agreement of an output with the truth: the share of the truth's length that
// the output covers within `tolerance` (recall) and the share of the output's length that lies
// on the truth (precision).
struct WireframeScore {
  double recall = 0, precision = 0;
  double truthLength = 0, truthCovered = 0, outputLength = 0, outputOnTruth = 0;
  bool Exact() const { return recall >= 0.999 && precision >= 0.999; }
};
WireframeScore ScoreWireframe(const std::vector<WireEdge>& truth,
                              const std::vector<WireEdge>& output, double tolerance = 0.05);

// For each output edge, whether all of it lies on the truth within `tolerance`.
std::vector<bool> EdgesOnTruth(const std::vector<WireEdge>& truth,
                               const std::vector<WireEdge>& output, double tolerance = 0.05);

}  // namespace kelvo::testing
