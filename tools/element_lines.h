// Drawn elements named the way the tools print them on stderr, for whoever runs them by hand.
#pragma once

#include <cstdio>
#include <vector>

#include "model/face_table.h"
#include "wireframe/wireframe.h"

// One line per element: "<label>: 正面 element 3".
inline void PrintElements(const char* label,
                          const std::vector<kelvo::UnexplainedElement>& elements) {
  for (const kelvo::UnexplainedElement& element : elements)
    std::fprintf(stderr, "%s: %s element %zu\n", label, kelvo::RowOf(element.face).name,
                 element.index);
}
