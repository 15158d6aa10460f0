// Face selection, filling a face with a shifted copy of its opposite, and clearing a face.
#pragma once

#include <string>

#include "edit/size_texts.h"
#include "edit/user_dialogs.h"
#include "model/face_model.h"

namespace kelvo {

struct FaceSelection {
  std::string countText;  // for Label4
  bool copyEnabled;       // "複写": only an empty face can be filled
  bool clearEnabled;      // "初期化": only a filled face can be cleared
};
FaceSelection SelectFace(const ModelState& model, FaceId id);

// Replaces face `target` by its pair partner shifted across the box by the size typed for the
// pair's axis (`sizes`: the texts of inX, inY, inZ). Nothing happens for an empty source or a
// No; a size of "0" or blank gets the notice "値が入力されていません"; a size that is not a
// number raises ConversionError. Returns true when the face was replaced.
bool CopyFaceFromOpposite(ModelState& model, FaceId target, const SizeTexts& sizes,
                          UserDialogs& dialogs);

// Empties the face after a Yes; its extents, sizes and origin stay. True when it was cleared.
bool ClearFace(ModelState& model, FaceId id, UserDialogs& dialogs);

}  // namespace kelvo
