// What the stand-in host's frame shows a person trying the demo: the drawing with the last
// selection lit, what to do next, and the model Kelvo inserted.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "dxf/dxf_entity.h"
#include "standin/inserted_drawing.h"

namespace kelvo::demo {

struct HostFrameView {
  const DxfEntities* drawing = nullptr;
  std::vector<int> selected;                     // lit in the drawing
  std::wstring status;                           // one or two lines of what happens next
  std::wstring insertedCaption;                  // empty until Kelvo inserted a model
  std::vector<testing::InsertedShape> inserted;  // what the last insertion drew, in 3D
};

// What the frame shows of an insertion: all its shapes, or where it holds faces, the pieces
// they leave in sight, as the host's hidden-line drawing shows them.
std::vector<testing::InsertedShape> InsertedSight(std::vector<testing::InsertedShape> shapes,
                                                  const std::vector<testing::InsertedFace>& faces);

// Paints the whole client area `area` of the frame; the command-line windows paint themselves
// over its bottom `commandLineHeight` pixels.
void PaintHostFrame(HDC dc, const RECT& area, int commandLineHeight, const HostFrameView& view);

// A font for Japanese text, `height` pixels high.
HFONT JapaneseFont(int height);

}  // namespace kelvo::demo
