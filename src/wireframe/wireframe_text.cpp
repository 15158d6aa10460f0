// WireframeText.
#include "wireframe/wireframe_text.h"

#include "model/number_text.h"

namespace kelvo {

// Writes the edge count, then one line per edge in stored order: the shape letter, the numbers its
// shape needs and whether it is certain. `put` sets a space before each coordinate, so letter and
// numbers join without further separators; a circle's unused ends are left out.
std::string WireframeText(const Wireframe& wireframe) {
  std::string text = "edges " + FormatCount(wireframe.edges.size()) + "\n";
  const auto put = [&](const Point3& p) {
    for (std::size_t axis = 0; axis < 3; ++axis) text += " " + FormatShortest(p[axis]);
  };
  for (const WireEdge& e : wireframe.edges) {
    switch (e.shape) {
      case EdgeShape::Line: text += "L", put(e.from), put(e.to); break;
      case EdgeShape::Arc:
        text += "A", put(e.centre), put(e.normal);
        text += " " + FormatShortest(e.radius);
        put(e.from), put(e.to);
        break;
      case EdgeShape::Circle:
        text += "C", put(e.centre), put(e.normal);
        text += " " + FormatShortest(e.radius);
        break;
    }
    text += e.certain ? " certain\n" : " uncertain\n";
  }
  return text;
}

}  // namespace kelvo
