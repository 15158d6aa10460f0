// Writes DXF files shaped like the host's R2000 DXFOUT exports, for tests and benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "dxf/dxf_entity.h"

namespace kelvo::testing {

// Shift-JIS bytes of common Japanese layer names.
inline const std::string kSjisOutline = "\x8a\x4f\x8c\x60\x90\xfc";  // 外形線
inline const std::string kSjisCenter = "\x92\x86\x90\x53\x90\xfc";   // 中心線
inline const std::string kSjisHidden = "\x89\x42\x82\xea\x90\xfc";   // 隠れ線

struct ExportDrawing {
  LayerTable layers;
  // Entities of the ENTITIES section. Color > 0 is written as the entity's own colour (62);
  // anything else writes no 62, so the colour comes from the layer.
  DxfEntities entities;
  // The block definition, INSERT, TEXT and LWPOLYLINE that test the reader's skipping; a
  // drawing meant for people leaves them out.
  bool withReaderTraps = true;
};

// The whole R2000 structure: header variables, classes, tables (the layers among them),
// handles and subclass markers, 16 decimals, CR LF. With reader traps, a block definition
// holding entities of its own, and after the first entity an INSERT of the block, a TEXT and an
// LWPOLYLINE, which the reader must skip.
void WriteR2000Export(std::ostream& out, const ExportDrawing& drawing);

// What reading the export must give for `drawing`: its entities with the colour rule applied.
DxfEntities ExpectedReading(const ExportDrawing& drawing);

// A deterministic drawing of `count` entities: 70 % LINE, 15 % CIRCLE, 15 % ARC, on four
// layers (two with Shift-JIS names, one switched off), a quarter with their own colour.
ExportDrawing GeneratedDrawing(std::size_t count, std::uint32_t seed = 1);

}  // namespace kelvo::testing

namespace kelvo::testing {

// What a reader that takes polylines apart and expands blocks must make of the drawing written
// by WriteGeneratedDrawingWithBlocks.
struct BlocksDrawingReading {
  std::size_t records = 0;     // lines, circles and arcs, every block placement expanded
  std::size_t polylines = 0;   // polylines taken apart, each placement of one in a block counted
  std::size_t references = 0;  // block placements, nested ones and every array cell counted
};

// A deterministic R2000 drawing of `count` entities in ENTITIES: half plain LINE, CIRCLE and ARC
// as GeneratedDrawing makes them, the other half LWPOLYLINE (3 to 8 vertices, some closed, some
// bulged corners), INSERT (moved, turned, scaled alike on X, Y and Z) and MINSERT (2 to 3
// columns and rows) of 24 blocks of 10 to 50 elements, the last eight holding a reference to
// one of the first sixteen.
BlocksDrawingReading WriteGeneratedDrawingWithBlocks(std::ostream& out, std::size_t count,
                                                     std::uint32_t seed = 1);

}  // namespace kelvo::testing
