// Fixed texts of the application window.
#pragma once

namespace kelvo {

inline constexpr const wchar_t* kApplicationTitle = L"立面図を作成する";
inline constexpr const wchar_t* kConfirmCaption = L"確認";
inline constexpr const wchar_t* kLogFirstLine = L"情報";

}  // namespace kelvo
