// Writes a generated model as a model file and as model DXF, for the ezdxf oracle to compare:
//   kelvo_model_dxf_sample MODEL.csv MODEL.dxf
#include <cstdio>
#include <random>

#include "dxf/model_dxf_writer.h"
#include "io/model_file.h"
#include "tests/support/r2000_export.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kelvo_model_dxf_sample MODEL.csv MODEL.dxf\n", stderr);
    return 2;
  }
  std::mt19937 random(11);
  std::uniform_real_distribution<double> coordinate(-5.0, 105.0);  // some lines stick out
  std::uniform_int_distribution<int> percent(0, 99);
  const std::string layers[] = {"0", kelvo::testing::kSjisOutline, kelvo::testing::kSjisCenter,
                                "HIDDEN"};

  kelvo::ModelState model;
  model.ClipOutside = true;
  for (kelvo::FaceSlot& face : model.Faces) {
    face.UMax = 100, face.VMax = 100;
    for (int i = 0; i < 300; ++i) {
      kelvo::EntityRecord& r = face.Entities.emplace_back();
      const int kind = percent(random);
      r.Kind = kind < 70 ? kelvo::EntityKind::Line
               : kind < 85 ? kelvo::EntityKind::Circle
                           : kelvo::EntityKind::Arc;
      r.X1 = coordinate(random), r.Y1 = coordinate(random), r.Z1 = coordinate(random);
      r.X2 = coordinate(random), r.Y2 = coordinate(random), r.Z2 = coordinate(random);
      r.Color = percent(random) - 30;  // own colours, none and layer colours
      r.Layer = layers[static_cast<std::size_t>(percent(random)) % 4];
    }
  }
  kelvo::SaveModel(model, std::filesystem::path(argv[1]));
  return kelvo::WriteModelDxf(model, std::filesystem::path(argv[2])) ? 0 : 1;
}
