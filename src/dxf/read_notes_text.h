// The log's word on what a read took apart, drew by approximation and left out.
#pragma once

#include <optional>
#include <string>

#include "dxf/dxf_entity.h"

namespace kelvo {

// For example "ポリライン 2 本・ブロック参照 3 個を分解, 曲線 1 本を円弧で近似, 除外 TEXT 2・
// DIMENSION 1・平面外 1, 図面にないブロック XREF"; nothing when the read had nothing to say.
std::optional<std::string> ReadNotesText(const DxfReadNotes& notes);

}  // namespace kelvo
