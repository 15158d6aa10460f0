// WireframeLogLines.
#include "wireframe/wireframe_report.h"

#include <algorithm>
#include <cmath>

#include "model/face_texts.h"
#include "model/number_text.h"

namespace kelvo {

// Builds the log lines for a finished reconstruction: a summary with the counts of edges,
// uncertain edges and unexplained elements, then one line per shifted face in the order of the
// shifts. The summary is there even when the counts are zero.
std::vector<std::string> WireframeLogLines(const Wireframe& wireframe) {
  const auto uncertain = std::count_if(wireframe.edges.begin(), wireframe.edges.end(),
                                       [](const WireEdge& e) { return !e.certain; });
  std::vector<std::string> lines{"立体化 稜線 " + FormatCount(wireframe.edges.size()) +
                                 " 本 (要確認 " + FormatCount(static_cast<std::size_t>(uncertain)) +
                                 " 本, 対応なし " + FormatCount(wireframe.unexplained.size()) +
                                 " 要素)"};
  for (const FaceShift& shift : wireframe.shifts) {
    // Shown to a thousandth, as the user would type it into 図形移動.
    const double amount = std::round(shift.amount * 1000) / 1000;
    lines.push_back(std::string(TextsOf(shift.face).caption) + " " +
                    "XYZ"[static_cast<int>(shift.axis)] + " 方向に " + FormatGeneral(amount) +
                    " ずれています");
  }
  return lines;
}

}  // namespace kelvo
