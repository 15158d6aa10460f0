// Writes a model's edges and its first solid's faces as "立体挿入" has the host insert them, and
// the solid's edges beside them, for the ezdxf oracle to compare:
//   kelvo_solid_faces_dxf_sample MODEL.csv OBJECT.dxf SOLID.txt
// SOLID.txt: "chord C curved A wireframe N" (the faces' chord, the area of their cylinders, the
// wireframe's edge count), then per edge of the solid
// "L x1 y1 z1 x2 y2 z2 S" or "A cx cy cz axis r x1 y1 z1 x2 y2 z2 S", S seen or unseen, in
// model coordinates; arcs counter-clockwise about +axis.
#include <cstdio>
#include <fstream>

#include "dxf/solid_faces_dxf.h"
#include "dxf/wireframe_dxf_writer.h"
#include "io/model_file.h"
#include "model/number_text.h"
#include "solid/solid.h"

namespace {

void PutPoint(std::ostream& out, const kelvo::Point3& p) {
  for (int a = 0; a < 3; ++a) out << ' ' << kelvo::FormatShortest(p[a]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: kelvo_solid_faces_dxf_sample MODEL.csv OBJECT.dxf SOLID.txt\n", stderr);
    return 2;
  }
  kelvo::ModelState model;
  kelvo::LoadModel(model, std::filesystem::path(argv[1]));
  const kelvo::SolidCandidates object = kelvo::ReconstructSolids(model);
  if (object.solids.empty()) {
    std::fputs("no solid fits\n", stderr);
    return 1;
  }
  const kelvo::Solid& solid = object.solids.front();
  if (!kelvo::WriteWireframeDxf(object.wireframe, &solid, std::filesystem::path(argv[2]))) return 1;
  double curved = 0;
  for (const kelvo::SolidFace& face : solid.faces)
    if (face.surface.kind == kelvo::SurfaceKind::Cylinder) curved += face.area;
  std::ofstream out(argv[3]);
  out << "chord " << kelvo::FormatShortest(kelvo::FaceChord(solid)) << " curved "
      << kelvo::FormatShortest(curved) << " wireframe " << object.wireframe.edges.size() << '\n';
  for (const kelvo::SolidEdge& edge : solid.edges) {
    if (edge.arc) {
      out << 'A';
      PutPoint(out, edge.centre);
      out << ' ' << edge.axis << ' ' << kelvo::FormatShortest(edge.radius);
    } else {
      out << 'L';
    }
    PutPoint(out, solid.vertices[edge.from]);
    PutPoint(out, solid.vertices[edge.to]);
    out << (edge.seen ? " seen\n" : " unseen\n");
  }
  return out ? 0 : 1;
}
