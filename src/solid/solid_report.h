// What the window's log says of the solids: how many fit the views and the first one's volume,
// or, when none fits, the drawn elements in the way.
#pragma once

#include <string>
#include <vector>

#include "solid/solid.h"

namespace kelvo {

// "立体化 ソリッド 候補 3 (体積 123456.7)", with ", 探索打ち切り" when the search stopped
// early; or "立体化 ソリッド なし (合わない要素 2)" and one line per element in the way:
// "正面 要素 12 が立体に合いません". Nothing from fewer than two directions.
std::vector<std::string> SolidLogLines(const SolidCandidates& candidates);

}  // namespace kelvo
