// Every tolerance of the reconstruction, named in one place. One of them, `match`, is a length
// and follows the size of the model; the rest are ratios, angles and counts.
#pragma once

#include "model/face_model.h"

namespace kelvo::wireframe {

// Drawing units within which coordinates of two views agree, for models of everyday size
// (between kEverydaySizes.low and .high drawing units across).
inline constexpr double kEverydayMatch = 0.01;
struct SizeBand {
  double low, high;
};
inline constexpr SizeBand kEverydaySizes{10, 1000};

// Angles the program worked out from the same numbers in two ways (quadrant pieces and their
// ends in degrees, line directions in radians) that differ by less are equal but for rounding.
inline constexpr double kSameComputed = 1e-9;
// Angles in degrees read from the drawing (arc ends), as the host prints them.
inline constexpr double kSameDrawnDegrees = 1e-6;
// Positions along a drawn element, as fractions of its length, closer than this are one.
inline constexpr double kSameParameter = 1e-9;
// Directions whose unit vectors' dot product is beyond this (either sign) are parallel.
inline constexpr double kParallelCosine = 0.999;
// Steps per radian in which the directions of drawn lines are told apart: lines a drawing
// means to be parallel agree to far better than 1e-7 rad.
inline constexpr double kCarrierAngleSteps = 1e7;
// Two segments whose cross product is below this share of their lengths' product are
// parallel and have no crossing.
inline constexpr double kParallelSine = 1e-12;
// The view grid's cells are at least this many match tolerances across.
inline constexpr double kGridCellMatches = 16;
// A face's shift against the other views is looked for up to this share of the drawing's
// size, and at least this many match tolerances.
inline constexpr double kLargestShiftShare = 1.0 / 20;
inline constexpr double kLargestShiftMatches = 10;
// Edges taken away in one trial before an edge is kept as needed: a removal reaching further
// says too little to tell.
inline constexpr int kCascadeLimit = 400;

struct Tolerances {
  double match = kEverydayMatch;  // drawing units: see kEverydayMatch
};

// The match tolerance for a model: kEverydayMatch within the everyday band of sizes, in
// proportion to the model's size beyond it, so that a model drawn at another scale gives the
// same edges at that scale.
Tolerances TolerancesFor(const ModelState& model);
double MatchToleranceForSize(double size);

}  // namespace kelvo::wireframe
