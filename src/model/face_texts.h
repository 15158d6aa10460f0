// What the user reads about each face, one row per face beside the face table.
#pragma once

#include <array>
#include <string_view>

#include "model/face_id.h"

namespace kelvo {

struct FaceTexts {
  std::string_view caption;       // the face's radio button
  std::string_view logWord;       // starts the acquisition's log line
  std::string_view copyQuestion;  // asked before the face is filled from its opposite
  // Painted into the host's command line for the two reference corners.
  std::u16string_view firstCorner, secondCorner;
};

namespace face_texts_detail {
inline constexpr std::u16string_view kBottomCorner =
    u"底面左面か底面右面位置をクリックしてください";
inline constexpr std::u16string_view kFrontCorner = u"前面左面か前面右面位置をクリックしてください";
inline constexpr std::u16string_view kBackCorner = u"後面右面か後面左面位置をクリックしてください";
inline constexpr std::u16string_view kFrontSideCorner =
    u"前面底面か前面天面位置をクリックしてください";
inline constexpr std::u16string_view kBackSideCorner =
    u"後面天面か後面底面位置をクリックしてください";

// In FaceId order.
inline constexpr std::array<FaceTexts, 6> kFaceTexts = {{
    {"正面", "正面", "後面から複写しますよろしいですか？", kBottomCorner,
     u"上面右面か上面左面位置をクリックしてください"},
    {"天面", "上面", "底面から複写しますよろしいですか？", kFrontCorner, kBackCorner},
    {"右面", "右面", "左面から複写しますよろしいですか？", kFrontSideCorner, kBackSideCorner},
    {"左面", "左面", "右面から複写しますよろしいですか？", kFrontSideCorner, kBackSideCorner},
    {"後面", "後面", "前面から複写しますよろしいですか？", kBottomCorner,
     u"天面右面か天面左面位置をクリックしてください"},
    {"底面", "底面", "天面から複写しますよろしいですか？", kFrontCorner, kBackCorner},
}};
}  // namespace face_texts_detail

constexpr const FaceTexts& TextsOf(FaceId id) {
  return face_texts_detail::kFaceTexts[static_cast<std::size_t>(id) - 1];
}

}  // namespace kelvo
