// SelectFace, CopyFaceFromOpposite and ClearFace.
#include "edit/face_copy.h"

#include <algorithm>

#include "model/face_axes.h"
#include "model/face_texts.h"
#include "model/number_text.h"

namespace kelvo {
namespace {

// An empty text counts as blank too, since all_of holds for an empty range. Without the cast,
// bytes above 127 would be negative where char is signed, and Japanese text would pass as blank.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

constexpr const char* kClearQuestion = "図形を削除します。よろしいですか？";
constexpr const char* kNoSizeNotice = "値が入力されていません";

}  // namespace

FaceSelection SelectFace(const ModelState& model, FaceId id) {
  const std::size_t count = Face(model, id).Entities.size();
  return {std::to_string(count), count == 0, count > 0};
}

bool CopyFaceFromOpposite(ModelState& model, FaceId target, const SizeTexts& sizes,
                          UserDialogs& dialogs) {
  const FaceSlot& source = Face(model, OppositeFace(target));
  if (source.Entities.empty()) return false;
  if (!dialogs.Confirm(TextsOf(target).copyQuestion)) return false;

  const Axis axis = AxesOf(target).fixed;
  const std::string_view sizeText = SizeTextOn(sizes, axis);
  if (sizeText == "0" || IsBlank(sizeText)) {
    dialogs.Notice(kNoSizeNotice);
    return false;
  }
  double& size = BoxSizeOn(model, axis);
  // Parsing comes before any change to the face, so a ConversionError leaves both the box size and
  // the face as they were. On success the typed size also becomes the model's box size.
  size = ParseReal(sizeText);
  // With size 100 and a sign of -1, the copy lands 100 lower on the fixed axis.
  const double shift = RowOf(target).copyShiftSign * size;

  FaceSlot& face = Face(model, target);
  face.Entities = source.Entities;
  for (EntityRecord& r : face.Entities) {
    ForEachPoint(r, [&](PointRef point) { point[axis] += shift; });
  }
  // The extents carry over unchanged because the shift runs across the face's plane, not within
  // it.
  face.Size = source.Size;
  face.UMin = source.UMin;
  face.VMin = source.VMin;
  face.UMax = source.UMax;
  face.VMax = source.VMax;
  face.OriginX = source.OriginX;
  face.OriginY = source.OriginY;
  face.OriginZ = source.OriginZ;
  // Replaces the fixed-axis origin just copied, so that the origin stays in the plane of the
  // shifted points: 5 with a shift of -100 becomes -95.
  SetOriginOn(face, axis, OriginOn(source, axis) + shift);
  return true;
}

bool ClearFace(ModelState& model, FaceId id, UserDialogs& dialogs) {
  if (!dialogs.Confirm(kClearQuestion)) return false;
  Face(model, id).Entities.clear();
  return true;
}

}  // namespace kelvo
