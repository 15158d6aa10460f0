// Writes a generated model as a model file and as model DXF, for the ezdxf oracle to compare:
//   kelvo_model_dxf_sample MODEL.csv MODEL.dxf
#include <cstdio>

#include "dxf/model_dxf_writer.h"
#include "io/model_file.h"
#include "standin/model_generator.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kelvo_model_dxf_sample MODEL.csv MODEL.dxf\n", stderr);
    return 2;
  }
  kelvo::ModelState model = kelvo::testing::GeneratedModel(1800);
  model.ClipOutside = true;
  kelvo::SaveModel(model, std::filesystem::path(argv[1]));
  return kelvo::WriteModelDxf(model, std::filesystem::path(argv[2])) ? 0 : 1;
}
