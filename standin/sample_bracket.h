// The sample drawing shipped with the demo: the six views of an angle bracket, drawn in third
// angle projection as a draughtsman lays them out.
#pragma once

#include "standin/r2000_export.h"

namespace kelvo::testing {

// The bracket: a base plate 120 wide, 10 thick and 60 deep with its front corners rounded
// (R10) and two holes (Ø12), and an upright 80 high and 10 thick at the back with its top
// corners rounded (R15) and two holes (Ø16). Outlines, hidden edges and centre lines lie on
// layers 外形線, 隠れ線 and 中心線 (Shift-JIS names); the holes carry a colour of their own.
// Views in the drawing (origin at the front view's bottom left, 30 between views):
//   top    x 0..120,  y 110..170        left  x -90..-30, y 0..80
//   front  x 0..120,  y 0..80           right x 150..210, y 0..80
//   bottom x 0..120,  y -90..-30        back  x 240..360, y 0..80
ExportDrawing SampleBracketDrawing();

}  // namespace kelvo::testing
