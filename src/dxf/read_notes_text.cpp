// ReadNotesText.
#include "dxf/read_notes_text.h"

#include <vector>

#include "dxf/block_table.h"
#include "model/number_text.h"

namespace kelvo {
namespace {

// Builds the log text of a read from its counts. Each group of counts yields a clause only when it
// has something to report; Joined puts "・" between the parts of a clause and a comma between
// clauses, with no separator before the first.
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

}  // namespace

std::optional<std::string> ReadNotesText(const DxfReadNotes& notes) {
  std::vector<std::string> clauses;
  std::vector<std::string> takenApart;
  if (notes.polylines > 0)
    takenApart.push_back("ポリライン " + FormatCount(notes.polylines) + " 本");
  if (notes.references > 0) {
    takenApart.push_back("ブロック参照 " + FormatCount(notes.references) + " 個");
  }
  // One unit of either kind is enough for the clause: 3 references alone give "ブロック参照 3 個を分解".
  if (!takenApart.empty()) clauses.push_back(Joined(takenApart, "・") + "を分解");
  if (notes.approximated > 0) {
    clauses.push_back("曲線 " + FormatCount(notes.approximated) + " 本を円弧で近似");
  }
  std::vector<std::string> leftOut;
  for (const auto& [kind, count] : notes.leftOut)
    leftOut.push_back(kind + " " + FormatCount(count));
  // Counted apart from the entity types, yet it joins their clause as the last part and can open
  // it alone.
  if (notes.outOfPlane > 0) leftOut.push_back("平面外 " + FormatCount(notes.outOfPlane));
  if (!leftOut.empty()) clauses.push_back("除外 " + Joined(leftOut, "・"));
  if (!notes.missingBlocks.empty()) {
    std::vector<std::string> names;
    for (const std::string& name : notes.missingBlocks) names.push_back(PrintableName(name));
    clauses.push_back("図面にないブロック " + Joined(names, "・"));
  }
  if (clauses.empty()) return std::nullopt;
  return Joined(clauses, ", ");
}

}  // namespace kelvo
