// The six faces and their rules, one row each. Every per-face decision of the program is a
// lookup in this table, and every order in which faces are handled is spelled here.
#pragma once

#include <array>
#include <cstdint>

#include "model/face_id.h"

namespace kelvo {

// u is the drawing's horizontal, v its vertical; the face's plane is fixed on the third axis.
struct FaceAxes {
  Axis u, v, fixed;
};

// Where a placed face's plane lies on its fixed axis: at 0 or at the box size s on that axis
// (0 until a face or the user sets it). A face "joins" its opposite when the opposite was
// acquired first, still holds elements and s is known: it then lies on the opposite's side.
enum class FixedPlane : std::uint8_t {
  Near,            // bottom, left: at 0, or at s when s is negative (the box's low side)
  NearUnlessJoin,  // front: at 0, unless it joins its back face
  Far,             // back, right: at s when s is positive or when it joins its opposite
  FarAfterPartner  // top: at s when s is positive, or when the bottom came first (filled or not)
};

// When an acquisition sets the pair word relative to rebuilding the scene. The rebuild writes
// the front/back word into its label, so that label shows the word as it was before a front
// acquisition and as set by a back one; the log line is written by the window beside it.
enum class AcquisitionSteps : std::uint8_t { RebuildLogPair, LogRebuildPair, LogPairRebuild };

struct FaceRow {
  FaceId id;
  const char* name;  // in scripts and diagnostics
  FaceId opposite;
  FacePair pair;
  PairFirst pairWord;  // what the pair's word records when this face is acquired first
  FaceAxes axes;
  FixedPlane plane;
  int copyShiftSign;         // a copy of the opposite moves by this sign times the box size
  Axis widthTo, heightTo;    // the box sizes an acquired face's width and height become
  Axis logFirst, logSecond;  // the sizes its acquisition's log line shows
  AcquisitionSteps steps;
  std::array<float, 3> markerEmission;  // the origin marker's colour in the scene
};

namespace face_table_detail {
using enum FaceId;
using enum Axis;
using enum FacePair;
using enum PairFirst;
using enum FixedPlane;
using enum AcquisitionSteps;
inline constexpr std::array<float, 3> kYellow{200, 200, 0}, kCrimson{200, 0, 50},
    kAmber{200, 150, 0};

// In FaceId order. Columns: id, name, opposite, pair, pair word, axes {u, v, fixed}, fixed
// plane, copy shift sign, width to, height to, log first, log second, steps, marker colour.
// clang-format off
inline constexpr std::array<FaceRow, 6> kRows = {{
    {Front,  "front",  Back,   FrontBack, FrontTopRight,  {X, Y, Z}, NearUnlessJoin,  -1,
     X, Y,  X, Y,  RebuildLogPair, kYellow},
    {Top,    "top",    Bottom, TopBottom, FrontTopRight,  {X, Z, Y}, FarAfterPartner, +1,
     X, Z,  X, Z,  RebuildLogPair, kCrimson},
    {Right,  "right",  Left,   RightLeft, FrontTopRight,  {Z, Y, X}, Far,             +1,
     Z, Y,  Y, Z,  LogRebuildPair, kAmber},
    {Left,   "left",   Right,  RightLeft, BackBottomLeft, {Z, Y, X}, Near,            -1,
     Z, Y,  Y, Z,  LogPairRebuild, kAmber},
    {Back,   "back",   Front,  FrontBack, BackBottomLeft, {X, Y, Z}, Far,             +1,
     X, Y,  X, Y,  LogPairRebuild, kAmber},
    {Bottom, "bottom", Top,    TopBottom, BackBottomLeft, {X, Z, Y}, Near,            -1,
     X, Z,  X, Z,  LogPairRebuild, kAmber},
}};
// clang-format on
}  // namespace face_table_detail

inline constexpr const std::array<FaceRow, 6>& kFaceRows = face_table_detail::kRows;

constexpr const FaceRow& RowOf(FaceId id) {
  return kFaceRows[static_cast<std::size_t>(id) - 1];
}
constexpr FaceId OppositeFace(FaceId id) {
  return RowOf(id).opposite;
}
constexpr FacePair PairOf(FaceId id) {
  return RowOf(id).pair;
}
constexpr FaceAxes AxesOf(FaceId id) {
  return RowOf(id).axes;
}

// Every face once, in FaceId order: the order of the radio buttons.
inline constexpr std::array<FaceId, 6> kAllFaces = {FaceId::Front, FaceId::Top,  FaceId::Right,
                                                    FaceId::Left,  FaceId::Back, FaceId::Bottom};
// The model file keeps its faces in this order.
inline constexpr std::array<FaceId, 6> kFileFaceOrder = {
    FaceId::Front, FaceId::Top, FaceId::Right, FaceId::Left, FaceId::Bottom, FaceId::Back};
// The scene and the model DXF handle the faces in this order: colours carry over from one
// face to the next, so the order shows.
inline constexpr std::array<FaceId, 6> kDrawFaceOrder = {
    FaceId::Front, FaceId::Top, FaceId::Right, FaceId::Bottom, FaceId::Left, FaceId::Back};

}  // namespace kelvo
