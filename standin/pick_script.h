// The stand-in host's scripted user, read from a text file: for each face acquired, the window
// that selects its view in the drawing and the two corners picked as the prompts ask.
//
//   # comment
//   front  -5 -5 125 85   0 0   120 80
//   (face: front top right left back bottom; window x1 y1 x2 y2; first corner x y; second x y)
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "dxf/dxf_entity.h"
#include "standin/standin_host.h"

namespace kelvo::testing {

struct ScriptedView {
  FaceId face = FaceId::Front;
  double window[4] = {0, 0, 0, 0};  // left, bottom, right, top in any order
  double first[2] = {0, 0}, second[2] = {0, 0};
};

// Raises KelvoError naming the line for anything that is not a face line, blank or comment.
std::vector<ScriptedView> ParsePickScript(std::string_view text);
std::vector<ScriptedView> ReadPickScript(const std::filesystem::path& file);

// Indexes of the entities lying wholly inside the view's window, as a window selection takes.
std::vector<int> ObjectsInside(const DxfEntities& drawing, const ScriptedView& view);

// What the user does for the view: select its objects, then pick its two corners.
std::vector<UserAction> ActionsFor(const DxfEntities& drawing, const ScriptedView& view);

// "front" … "bottom", the words of the script.
const char* FaceWord(FaceId face);

}  // namespace kelvo::testing
