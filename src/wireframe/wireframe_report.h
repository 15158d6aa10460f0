// What the window tells the user of a reconstruction: its log lines and the notice for views
// that cannot make one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wireframe/wireframe.h"

namespace kelvo {

inline constexpr std::string_view kTooFewViewsNotice =
    "立体化には 2 方向以上の図形が必要です (正面・後面、天面・底面、右面・左面のうち 2 組)";

// "立体化 稜線 124 本 (要確認 3 本, 対応なし 5 要素)", then one line per shifted face:
// "天面 X 方向に 0.3 ずれています".
std::vector<std::string> WireframeLogLines(const Wireframe& wireframe);

}  // namespace kelvo
